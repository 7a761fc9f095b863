/*
 * Draws a virtual one-column list straight onto the viewport. Each painted row asks the
 * ResultIndex for its combination and special, and the NumberSet for its text, so only visible
 * rows cost work. The vertical scroll bar counts rows, not pixels, so its value is the first
 * visible row. The horizontal bar scrolls a fixed 400-pixel column, and a header view sits in the
 * top viewport margin. setRows resets the current row and the scroll position, and the key and
 * mouse handlers move the current row through setCurrentRow, which scrolls to keep it in view.
 */
#include "reduction/ui/CResultListView.h"

#include "controls/ui/ListFonts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

namespace sarvello {

namespace {

constexpr int kColumnWidth = 400;

} // namespace

CResultListView::CResultListView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Result"));
    setFont(listFont());
    viewport()->setFont(listFont());
    // Four pixels of spacing on top of the font height; every row has this height.
    m_rowHeight = QFontMetrics(listFont()).height() + 4;
    m_headerModel = new QStandardItemModel(0, 1, this);
    m_headerModel->setHorizontalHeaderLabels({QStringLiteral("Result")});
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setModel(m_headerModel);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->resizeSection(0, kColumnWidth);
    m_header->setSectionsClickable(false);
    // The top viewport margin leaves room for the header, which resizeEvent places in it.
    setViewportMargins(0, m_header->sizeHint().height(), 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    // One step is one row, because the scroll value is a row number.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(8);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void CResultListView::setRows(std::shared_ptr<const NumberSet> set, const ResultIndex* rows, bool positional)
{
    m_set = std::move(set);
    // The index is not owned. It has to stay valid until setRows or clearRows replaces it.
    m_rows = rows;
    m_positional = positional;
    m_current = -1;
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void CResultListView::clearRows()
{
    setRows(nullptr, nullptr, m_positional);
}

QString CResultListView::rowText(int64_t row) const
{
    // Empty text for a row outside the index or when nothing is shown.
    if (!m_set || !m_rows || row < 0 || row >= m_rows->rowCount())
        return {};
    const int special = m_rows->specialOf(row);
    // A special index below zero means the row has no special, which is passed on as -1.
    return m_set->rowText(m_rows->combinationOf(row), special >= 0 ? m_set->specials[special] : -1, m_positional);
}

int CResultListView::visibleRows() const
{
    // At least 1, so that paging and scrolling still move on a viewport shorter than one row.
    return std::max(1, viewport()->height() / m_rowHeight);
}

int64_t CResultListView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

void CResultListView::updateScrollBars()
{
    const int64_t rows = rowCount();
    const int64_t maximum = std::max<int64_t>(0, rows - visibleRows());
    // QScrollBar takes int, so the range is capped at INT32_MAX; e.g. 100 rows with 20 visible
    // give 0..80.
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(maximum, INT32_MAX)));
    verticalScrollBar()->setPageStep(visibleRows());
    horizontalScrollBar()->setRange(0, std::max(0, kColumnWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void CResultListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QRect area = viewport()->geometry();
    // The header fills the margin strip just above the viewport and is as wide as it.
    m_header->setGeometry(
        area.left(), area.top() - m_header->sizeHint().height(), area.width(), m_header->sizeHint().height());
    updateScrollBars();
}

void CResultListView::scrollContentsBy(int dx, int dy)
{
    // Only horizontal scrolling moves the header; vertical scrolling just repaints, since painting
    // starts from the scroll value.
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    (void)dy;
    viewport()->update();
}

void CResultListView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int64_t first = firstVisibleRow();
    // One extra row is painted so that a partly shown last line is drawn too.
    const int64_t last = std::min(rowCount(), first + visibleRows() + 1);
    const int x = -horizontalScrollBar()->value();
    const QPalette& palette = this->palette();
    for (int64_t row = first; row < last; ++row) {
        const QRect line(x, static_cast<int>(row - first) * m_rowHeight, kColumnWidth, m_rowHeight);
        const bool selected = row == m_current;
        if (selected)
            painter.fillRect(
                line, palette.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        painter.setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, rowText(row));
    }
}

void CResultListView::setCurrentRow(int64_t row)
{
    if (rowCount() == 0) {
        m_current = -1;
        return;
    }
    // Clamped, so Up at row 0 or PageDown past the end stops at the first or last row.
    m_current = std::clamp<int64_t>(row, 0, rowCount() - 1);
    const int64_t first = firstVisibleRow();
    // Scrolls only when the row has left the view: a row above becomes the first line, a row below
    // becomes the last.
    if (m_current < first)
        verticalScrollBar()->setValue(static_cast<int>(m_current));
    else if (m_current >= first + visibleRows())
        verticalScrollBar()->setValue(static_cast<int>(m_current - visibleRows() + 1));
    viewport()->update();
}

void CResultListView::mousePressEvent(QMouseEvent* event)
{
    // A click below the last row only gets the base handling.
    const int64_t row = firstVisibleRow() + event->position().toPoint().y() / m_rowHeight;
    if (row < rowCount())
        setCurrentRow(row);
    QAbstractScrollArea::mousePressEvent(event);
}

void CResultListView::keyPressEvent(QKeyEvent* event)
{
    const int64_t page = visibleRows();
    switch (event->key()) {
    case Qt::Key_Up:
        // With no current row (-1), Up gives -2, which the clamp turns into row 0, just as Down
        // gives 0.
        setCurrentRow(m_current - 1);
        return;
    case Qt::Key_Down:
        setCurrentRow(m_current + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentRow(m_current - page);
        return;
    case Qt::Key_PageDown:
        setCurrentRow(m_current + page);
        return;
    case Qt::Key_Home:
        setCurrentRow(0);
        return;
    case Qt::Key_End:
        setCurrentRow(rowCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace sarvello
