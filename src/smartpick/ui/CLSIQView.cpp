/*
 * Hosts the smart-pick view and its cold-number twin on a scroll canvas with a number-set panel,
 * one settings panel, a result panel and a docked bar with two commands. In the ordinary mode,
 * smartPick parses the bet count, generates every combination through generate() and lets
 * SmartPick::pick mark the drawn bets. In the cold mode, coldPick preselects the cold numbers and
 * lists all their combinations. m_set holds the set the result panel shows, and updateCommands
 * allows adding it to the purchase list only when it forms whole bets.
 */
#include "smartpick/ui/CLSIQView.h"

#include "controls/ui/BusyCursor.h"
#include "controls/ui/CButtonEx.h"
#include "controls/ui/CPoolStatic.h"
#include "core/DrawHistory.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "purchase/PurchaseList.h"
#include "reduction/NumberSetGenerator.h"
#include "reduction/ReductionLayout.h"
#include "reduction/ResultIndex.h"
#include "reduction/ui/CWheelViewNumsetDlg2.h"
#include "reduction/ui/CWheelViewResultDlg.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelDoc.h"
#include "smartpick/SmartPick.h"
#include "smartpick/ui/CIQLenghaoSetDlg.h"
#include "smartpick/ui/CIQSetDlg.h"
#include "smartpick/ui/CWheelViewIQNumsetDlg1.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

namespace sarvello {

CLSIQView::CLSIQView(const ViewContext& context, bool coldMode, QWidget* parent)
    : QScrollArea(parent), m_doc(context.doc), m_frame(context.frame), m_coldMode(coldMode)
{
    setObjectName(coldMode ? QStringLiteral("CLSIQViewCold") : QStringLiteral("CLSIQView"));
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("iqCanvas"));
    m_canvas->setAutoFillBackground(true);
    QPalette palette = m_canvas->palette();
    palette.setColor(QPalette::Window, QColor(245, 255, 245));
    m_canvas->setPalette(palette);
    const TypeContext& type = m_doc.typeContext();
    // Positional kinds get the per-position rows panel. The others get the compound-number panel,
    // whose special pool the cold mode hides.
    if (positional()) {
        m_panel = new CWheelViewNumsetDlg2(type, m_canvas);
    } else {
        auto* panel = new CWheelViewIQNumsetDlg1(type, m_canvas);
        panel->setSpecialPoolShown(!coldMode);
        m_panel = panel;
    }
    // Only one of m_cold and m_settings is created, chosen by m_coldMode, and the other stays
    // null.
    if (coldMode) {
        m_cold = new CIQLenghaoSetDlg(positional(), m_canvas);
        connect(m_cold, &CIQLenghaoSetDlg::changed, this, &CLSIQView::coldPick);
    } else {
        m_settings = new CIQSetDlg(m_canvas);
    }
    m_result = new CWheelViewResultDlg(m_canvas);
    setWidget(m_canvas);
    connect(m_panel, &CWheelViewNumsetPanel::changed, this, &CLSIQView::updateCommands);
    // The bar must exist before updateCommands, which looks up its button.
    buildBar();
    layoutPanels();
    updateCommands();
}

CLSIQView::~CLSIQView() = default;

void CLSIQView::buildBar()
{
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar%1").arg(kBarId));
    m_bar->setFixedHeight(40);
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(8, 4, 8, 4);
    const std::pair<const char*, Command> buttons[]
        = {{"智能组号", CmdSmartPick}, {"加入购买清单", CmdAddToPurchaseList}};
    for (const auto& [text, id] : buttons) {
        auto* button = new CButtonEx(QString::fromUtf8(text), m_bar);
        button->setObjectName(QStringLiteral("button%1").arg(int(id)));
        button->setTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
        layout->addWidget(button);
        m_barButtons.insert(int(id), button);
    }
    layout->addStretch();
    connect(barButton(CmdSmartPick), &QPushButton::clicked, this, &CLSIQView::smartPick);
    connect(barButton(CmdAddToPurchaseList), &QPushButton::clicked, this, &CLSIQView::addToPurchaseList);
    // The cold mode has no smart-pick command; coldPick fills its list instead.
    barButton(CmdSmartPick)->setVisible(!m_coldMode);
    m_bar->hide();
    // The bar is a top-level widget until the frame docks it; it goes with the view.
    connect(this, &QObject::destroyed, m_bar, &QObject::deleteLater);
}

bool CLSIQView::positional() const
{
    return m_doc.typeContext().flags().positional != 0;
}

void CLSIQView::refreshView(int)
{
    // The cold-number pick reads the draws afresh whenever the view is shown.
}

void CLSIQView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Non-spontaneous show events come from the program showing the view, such as a view switch.
    // Spontaneous ones from the window system, such as restoring a minimised window, do not rerun
    // the pick.
    if (m_coldMode && !event->spontaneous())
        coldPick();
}

void CLSIQView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutPanels();
}

void CLSIQView::layoutPanels()
{
    QWidget* settings = m_coldMode ? static_cast<QWidget*>(m_cold) : static_cast<QWidget*>(m_settings);
    // Takes the wider of the panel's preferred and minimum widths.
    const int width = std::max({m_panel->sizeHint().width(), m_panel->minimumSizeHint().width()});
    const QSize panel(width, m_panel->sizeHint().height());
    const QSize lower(settings->width(), settings->height());
    const ReductionLayout layout
        = ReductionLayout::compute(viewport()->size(), panel, lower, verticalScrollBar()->sizeHint().width());
    m_panel->setGeometry(layout.panel);
    settings->setGeometry(QRect(layout.sheet.topLeft(), lower));
    m_result->setGeometry(layout.result);
    // The canvas never shrinks below the viewport, so its background fills the visible area.
    m_canvas->resize(layout.extent.expandedTo(viewport()->size()));
}

void CLSIQView::updateCommands()
{
    const int mainCount = m_doc.typeContext().type().mainCount;
    // A whole bet is one whose free and banker numbers together make up mainCount. A null m_set
    // disables the button.
    const bool whole = m_set && m_set->freeCount + m_set->bankerCount == mainCount;
    barButton(CmdAddToPurchaseList)->setEnabled(whole && m_result->info()->count() >= 1);
}

bool CLSIQView::generate()
{
    const GenerationRequest request = m_panel->generationRequest();
    NumberSetGenerator generator;
    // Generation reports progress into the result panel, and the zero call right after ends the
    // display.
    generator.setProgress([this](int64_t position, int64_t total) { m_result->setProgress(position, total); });
    auto set = std::make_shared<NumberSet>();
    const bool ok = request.positional
        ? generator.generatePositional(request.positions, request.specialBalls, request.numberBase, *set)
        : generator.generateSmartPick(request.chosen, request.bankers, request.K, request.specials, *set);
    m_result->setProgress(0, 0);
    if (!ok) {
        // A failed generation drops the old set and the shown list together, so the two stay
        // matched.
        m_set.reset();
        m_result->clearResult();
        updateCommands();
        return false;
    }
    m_set = std::move(set);
    return true;
}

void CLSIQView::smartPick()
{
    if (m_coldMode)
        return;
    int bets = 0;
    if (const SmartPick::Outcome o = SmartPick::parseBetCount(m_settings->betCountText(), bets);
        o != SmartPick::Outcome::Ok) {
        prompt().message(SmartPick::message(o), Prompt::Icon::Information);
        return;
    }
    const BusyCursor busy;
    // The old set is kept because generate replaces m_set before pick can fail.
    const std::shared_ptr<NumberSet> previous = m_set;
    if (!generate())
        return;
    // The default Random draws from the program's random source.
    const SmartPick::Outcome o = SmartPick::pick(*m_set, bets);
    if (o != SmartPick::Outcome::Ok) {
        // The list keeps what it showed.
        m_set = previous;
        prompt().message(
            SmartPick::message(o), SmartPick::isError(o) ? Prompt::Icon::Error : Prompt::Icon::Information);
        updateCommands();
        return;
    }
    m_result->showResult(m_set, positional(), true);
    updateCommands();
}

void CLSIQView::coldPick()
{
    if (!m_coldMode)
        return;
    const TypeContext& type = m_doc.typeContext();
    const std::vector<NUMSTRUCT>& draws = m_doc.draws().draws();
    const ColdSelection cold
        = coldSelection(draws, type.type(), type.flags(), m_cold->window(), m_cold->marginPercent());
    // When there are no draws in the history, the panels and the list are left as they are.
    if (cold.window <= 0)
        return;
    if (auto* rows = qobject_cast<CWheelViewNumsetDlg2*>(m_panel)) {
        for (int p = 0; p < rows->positionCount() && p < static_cast<int>(cold.positions.size()); ++p) {
            CPoolStatic* pool = rows->positionPool(p);
            pool->clear();
            // Flash mode is on only while the cold digits are added and is turned off right after.
            pool->setFlashMode(true);
            for (const int ball : cold.positions[std::size_t(p)])
                pool->add(ball, BallPick);
            pool->setFlashMode(false);
        }
    } else if (auto* panel = qobject_cast<CWheelViewIQNumsetDlg1*>(m_panel)) {
        panel->selectNumbers(cold.numbers);
    }
    const BusyCursor busy;
    if (!generate())
        return;
    // With no levels, every combination of the cold selection is shown.
    SmartPick::takeAll(*m_set);
    m_result->showResult(m_set, positional(), true);
    updateCommands();
}

void CLSIQView::addToPurchaseList()
{
    const int64_t shown = m_result->info()->count();
    if (!m_set || shown < 1)
        return;
    // The purchase list is brought up and repainted before the possibly long addition under the
    // busy cursor.
    m_frame.switchView(CMainFrame::CmdPurchaseList);
    if (QWidget* list = m_frame.view(CMainFrame::CmdPurchaseList))
        list->repaint();
    const BusyCursor busy;
    try {
        // Rows are taken from the result panel as shown and tagged with the set's bet source. The
        // document is notified only when at least one row was added.
        const int added = m_doc.purchaseList().addResultList(
            m_result->rows().purchaseRows(), betSourceOf(*m_set), m_doc.typeContext().flags());
        if (added > 0)
            m_doc.notifyPurchaseListChanged();
    } catch (const std::bad_alloc&) {
        // An allocation failure during the addition is reported here instead of leaving the
        // function by exception.
        reportOutOfMemory();
    }
}

WorkView* createIQView(const ViewContext& context, QWidget* parent)
{
    return new CLSIQView(context, false, parent);
}

WorkView* createColdPickView(const ViewContext& context, QWidget* parent)
{
    return new CLSIQView(context, true, parent);
}

} // namespace sarvello
