/*
 * Turns a ChartPainter into a scrolling widget whose viewport is copied from an off-screen pixmap.
 * m_dirty collects, in viewport coordinates, the parts of that pixmap that are stale.
 * chartChanged(), updateChartRect(), resizes and scrolls add to it, and paintBuffer() repaints
 * exactly those parts through the chart's paint() before each paint event copies pixels out. The
 * same chart is also passed to the print dialog and to a save-as-PNG flow with a replace prompt.
 * Menu actions and bar controls are kept in maps by command id for lookup by the frame.
 */
#include "analysis/ui/ChartView.h"

#include "analysis/ui/ChartPainter.h"
#include "core/Prompt.h"
#include "shell/FileDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

#include <cstdlib>

namespace sarvello {

namespace {

// The frame's "打印(&P)..." command.
constexpr int kPrintCommand = 57607;

} // namespace

ChartView::ChartView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // paintEvent covers every exposed pixel from the buffer, so Qt need not clear the viewport
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->setSingleStep(18);
    verticalScrollBar()->setSingleStep(18);
    m_printAction = new QAction(QStringLiteral("打印(&P)..."), this);
    m_printAction->setProperty("commandId", kPrintCommand);
    connect(m_printAction, &QAction::triggered, this, &ChartView::printChart);
}

ChartView::~ChartView() = default;

void ChartView::setChart(const ChartPainter* chart)
{
    m_chart = chart;
    chartChanged();
}

void ChartView::chartChanged()
{
    updateRanges();
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

void ChartView::updateChartRect(const QRect& area)
{
    // This converts chart coordinates to viewport coordinates. With an offset of (0, 300), the
    // area (50, 320, 20, 18) becomes (50, 20, 20, 18); parts scrolled out of view are dropped.
    const QRect inView = area.translated(-scrollOffset()).intersected(viewport()->rect());
    if (inView.isEmpty())
        return;
    m_dirty += inView;
    viewport()->update(inView);
}

QPoint ChartView::scrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect ChartView::visibleChart() const
{
    return QRect(scrollOffset(), viewport()->size());
}

void ChartView::scrollToChartBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChartView::updateRanges()
{
    const QSize size = m_chart ? m_chart->chartSize() : QSize();
    const QSize window = viewport()->size();
    // The range is the overhang of the chart beyond the window, clamped at 0 when the chart fits.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - window.width()));
    horizontalScrollBar()->setPageStep(window.width());
    verticalScrollBar()->setRange(0, std::max(0, size.height() - window.height()));
    // Paging keeps one 18-pixel step of overlap; for example, a 500-pixel viewport pages by 482,
    // and never by less than 18.
    verticalScrollBar()->setPageStep(std::max(18, window.height() - 18));
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    // This runs before updateRanges so that a chart laid out for the new width reports its new
    // size in time for the scroll ranges.
    viewportResized(viewport()->size());
    updateRanges();
    m_dirty = QRegion(viewport()->rect());
    QAbstractScrollArea::resizeEvent(event);
}

void ChartView::scrollContentsBy(int dx, int dy)
{
    const QRect all = viewport()->rect();
    const int fixed = m_chart ? m_chart->fixedTop() : 0;
    // The buffer is reused only for a vertical move smaller than the scrolling part; a horizontal
    // move or a larger jump repaints everything.
    if (dx == 0 && !m_buffer.isNull() && std::abs(dy) < all.height() - fixed) {
        // Move what is painted and paint the strip that came into view, and the fixed strip the move displaced.
        const qreal ratio = m_buffer.devicePixelRatio();
        // The pixmap scrolls in device pixels, while m_dirty stays in logical pixels, hence the
        // ratio.
        m_buffer.scroll(0, qRound(dy * ratio), m_buffer.rect());
        // Stale areas not yet repainted move with the content they belong to.
        m_dirty.translate(0, dy);
        if (dy > 0) {
            // A positive dy means the content moved down. The new rows appear at the top, and the
            // fixed strip was pushed down with them, so the top fixed+dy rows are repainted.
            m_dirty += QRect(0, 0, all.width(), fixed + dy);
        } else {
            // Scrolling down (dy < 0) reveals -dy rows at the bottom, and content has slid under
            // the fixed strip. For example, with a 400-pixel viewport, a fixed height of 30 and dy
            // = −18, the repainted rows are 382–400 and 0–30.
            m_dirty += QRect(0, all.height() + dy, all.width(), -dy);
            m_dirty += QRect(0, 0, all.width(), fixed);
        }
        // This drops any part of the translated region that moved outside the viewport.
        m_dirty &= all;
    } else {
        m_dirty = QRegion(all);
    }
    viewport()->update();
}

void ChartView::paintBuffer()
{
    const QSize size = viewport()->size();
    const qreal ratio = devicePixelRatioF();
    // A change in size or in screen scale makes a new pixmap, whose contents are undefined, so
    // everything is marked dirty.
    if (m_buffer.size() != size * ratio || m_buffer.devicePixelRatio() != ratio) {
        m_buffer = QPixmap(size * ratio);
        m_buffer.setDevicePixelRatio(ratio);
        m_dirty = QRegion(viewport()->rect());
    }
    m_lastPaintedPixels = 0;
    if (m_dirty.isEmpty())
        return;
    QPainter painter(&m_buffer);
    const QPoint offset = scrollOffset();
    const QRect window(offset, size);
    for (const QRect& rect : m_dirty) {
        painter.save();
        painter.setClipRect(rect);
        // The base colour goes under the chart so that a view with no chart, or parts beyond the
        // chart's size, still show a defined background.
        painter.fillRect(rect, palette().base());
        if (m_chart) {
            painter.translate(-offset);
            // The exposed rectangle is handed over in chart coordinates, and the window is the
            // whole visible part of the chart.
            m_chart->paint(painter, rect.translated(offset), window);
        }
        painter.restore();
        // The count is in logical pixels, summed over the dirty rectangles.
        m_lastPaintedPixels += qint64(rect.width()) * rect.height();
    }
    m_dirty = QRegion();
}

void ChartView::paintEvent(QPaintEvent* event)
{
    paintBuffer();
    QPainter painter(viewport());
    // Each rectangle in the region is copied from the buffer, scaling the source rectangle by the
    // pixmap's ratio so that high-DPI buffers map one-to-one.
    for (const QRect& rect : event->region())
        painter.drawPixmap(rect, m_buffer,
            QRectF(rect.topLeft() * m_buffer.devicePixelRatio(), rect.size() * m_buffer.devicePixelRatio()));
}

bool ChartView::saveImageAs(QRect area)
{
    return m_chart && saveChartImage(this, *m_chart, area);
}

bool ChartView::saveChartImage(QWidget* parent, const ChartPainter& chart, QRect area)
{
    QString path = askSaveFileName(
        parent, QStringLiteral("保存图片"), {}, QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("png"));
    // An empty path means the dialog was cancelled; nothing is written.
    if (path.isEmpty())
        return false;
    // ".png" is added only when the name has no suffix at all: "trend" becomes "trend.png", while
    // "trend.jpg" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    path = QFileInfo(path).absoluteFilePath();
    const QFileInfo existing(path);
    // Only an existing file triggers the replace question; a directory of that name goes straight
    // to savePng.
    if (existing.exists() && !existing.isDir()
        && !prompt().yesNo(QStringLiteral("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path)),
            Prompt::Icon::Warning, QStringLiteral("保存图片")))
        return false;
    QString error;
    if (!chart.savePng(path, area, &error)) {
        prompt().message(error, Prompt::Icon::Warning, QStringLiteral("保存图片"));
        return false;
    }
    return true;
}

void ChartView::printChart()
{
    if (!m_chart)
        return;
    // High resolution gives print() a fine printer resolution, which its scale formula uses.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_chart->print(printer);
}

QAction* ChartView::addCommand(QMenu* menu, const QString& text, int command, bool checkable)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QStringLiteral("action%1").arg(command));
    a->setProperty("commandId", command);
    a->setCheckable(checkable);
    // A second call with the same command id replaces the earlier entry in the map.
    m_actions[command] = a;
    return a;
}

QAction* ChartView::action(int command) const
{
    const auto it = m_actions.find(command);
    // This returns null for an id the view never registered, so callers must check the result.
    return it == m_actions.end() ? nullptr : it->second;
}

QAbstractButton* ChartView::barControl(int command) const
{
    const auto it = m_controls.find(command);
    return it == m_controls.end() ? nullptr : it->second;
}

} // namespace sarvello
