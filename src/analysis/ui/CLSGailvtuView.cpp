/*
 * Shows, for the open lottery type, how often each number was drawn within a chosen window of
 * recent draws. The constructor builds a one-entry options menu and a bar holding a window combo
 * box and a special-number check box. Changing either control, or any refreshView, runs recount:
 * it rebuilds ProbabilityCounts from the document's draws, hands the painter a pointer to them,
 * and then chartChanged repaints. Mouse movement keeps one hovered row highlighted. Only the rows
 * that change are repainted.
 */
#include "analysis/ui/CLSGailvtuView.h"

#include "analysis/ui/AnalysisViews.h"
#include "core/TypeContext.h"
#include "shell/CVornelDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace sarvello {

WorkView* createGailvtuView(const ViewContext& context, QWidget* parent)
{
    return new CLSGailvtuView(context, parent);
}

CLSGailvtuView::CLSGailvtuView(const ViewContext& context, QWidget* parent) : ChartView(parent), m_doc(context.doc)
{
    setObjectName(QStringLiteral("gailvtuView"));
    const TypeContext& open = m_doc.typeContext();
    m_type = AnalysisType::of(open.type(), open.flags());
    m_painter.setType(m_type);
    // Move events must arrive without a pressed button, or hovering would never highlight a row.
    viewport()->setMouseTracking(true);

    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    QAction* save = m_optionsMenu->addAction(QStringLiteral("保存图片(&I)..."));
    save->setObjectName(QStringLiteral("action%1").arg(CmdSaveImage));
    save->setProperty("commandId", CmdSaveImage);
    connect(save, &QAction::triggered, this, &CLSGailvtuView::saveImage);
    // Printing is offered as an action of the view, not as a menu entry.
    addAction(printAction());

    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar255"));
    m_bar->setFixedHeight(40);
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(new QLabel(QStringLiteral("统计最近期数："), m_bar));
    m_window = new QComboBox(m_bar);
    m_window->setObjectName(QStringLiteral("windowChoice"));
    // The "全部" entry carries 0 as its window size; recount passes that number to ProbabilityCounts
    // unchanged.
    const std::pair<const char*, int> windows[]
        = {{"10期", 10}, {"20期", 20}, {"30期", 30}, {"50期", 50}, {"100期", 100}, {"全部", 0}};
    for (const auto& [text, size] : windows)
        m_window->addItem(QString::fromUtf8(text), size);
    // Selects the last entry, "全部", before the signal is connected, so no recount runs yet; the
    // constructor calls recount itself further down.
    m_window->setCurrentIndex(m_window->count() - 1);
    layout->addWidget(m_window);
    m_special = new QCheckBox(QStringLiteral("包含特码"), m_bar);
    m_special->setObjectName(QStringLiteral("includeSpecial"));
    // For types without a special number the box is hidden, and recount also tests hasSpecial, so
    // a hidden box's state never counts.
    m_special->setVisible(m_type.hasSpecial());
    layout->addSpacing(12);
    layout->addWidget(m_special);
    layout->addStretch(1);
    connect(m_window, &QComboBox::currentIndexChanged, this, [this] {
        recount();
        chartChanged();
    });
    connect(m_special, &QCheckBox::toggled, this, [this] {
        recount();
        chartChanged();
    });

    recount();
    // Counts are in place before the painter is attached, so the first paint already has data.
    setChart(&m_painter);
}

CLSGailvtuView::~CLSGailvtuView() = default;

void CLSGailvtuView::recount()
{
    // The counts are replaced by value; the painter keeps a pointer to the member, whose address
    // never changes.
    m_counts = ProbabilityCounts(
        m_type, m_doc.draws().draws(), m_window->currentData().toInt(), m_type.hasSpecial() && m_special->isChecked());
    m_painter.setCounts(&m_counts);
}

// Every refresh code recounts, since new draws and a changed document both alter the counts.
void CLSGailvtuView::refreshView(int code)
{
    (void)code;
    recount();
    chartChanged();
}

// Row -1 means no hovered row. Only the old and the new row rectangles are invalidated, and an
// unchanged row repaints nothing.
void CLSGailvtuView::setHovered(int row)
{
    if (row == m_painter.hovered())
        return;
    if (m_painter.hovered() >= 0)
        updateChartRect(m_painter.rowRect(m_painter.hovered()));
    m_painter.setHovered(row);
    if (row >= 0)
        updateChartRect(m_painter.rowRect(row));
}

void CLSGailvtuView::mouseMoveEvent(QMouseEvent* event)
{
    // The header test uses the raw viewport y because the header does not scroll; the row lookup
    // needs chart coordinates.
    const QPoint point = toChart(event->position().toPoint());
    // The header row stays in place; rows are under it.
    setHovered(event->position().y() < ProbabilityChartPainter::kHeaderHeight ? -1 : m_painter.rowAt(point.y()));
    ChartView::mouseMoveEvent(event);
}

void CLSGailvtuView::leaveEvent(QEvent* event)
{
    setHovered(-1);
    ChartView::leaveEvent(event);
}

void CLSGailvtuView::saveImage()
{
    // A copy, so the saved image has no hover highlight and the live painter keeps its hovered
    // row.
    ProbabilityChartPainter picture = m_painter;
    picture.setHovered(-1);
    saveChartImage(this, picture, {});
}

} // namespace sarvello
