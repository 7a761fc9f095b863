/*
 * Keeps the frame's view rows in one static vector, built on first use in the order in which the
 * menus list them, and finds a row by command with a linear search. Each row ties a frame command
 * to its key, texts, view factory and place in the navigation. The last two rows carry no factory
 * and name the info command. ScopedViewFactory swaps one row's factory and restores it in its
 * destructor.
 */
#include "shell/ViewTable.h"

#include "analysis/ui/AnalysisViews.h"
#include "core/LotteryKind.h"
#include "history/ui/CLSManageView.h"
#include "purchase/ui/CLSPurchaseListView.h"
#include "reduction/ui/CLSWheelView.h"
#include "shell/CLSZiliaoView.h"
#include "shell/CMainFrame.h"
#include "smartpick/ui/CLSIQView.h"

namespace sarvello {

namespace {

using Nav = ViewEntry::Navigation;

// The golden section needs numbers that do not repeat within a draw.
bool withoutRepeats(const KindFlags& flags)
{
    // True only for kinds with repeatsAllowed at zero; any nonzero value leaves the kind out.
    return flags.repeatsAllowed == 0;
}

std::vector<ViewEntry>& table()
{
    // Static, so the rows are built once and a factory swapped by ScopedViewFactory is seen by
    // every later lookup; no shown code adds or removes rows, so pointers to them stay valid.
    static std::vector<ViewEntry> rows{
        {CMainFrame::CmdStartPage, Qt::Key_Escape, QStringLiteral("返回首页(&L)\tESC"), QStringLiteral("返回首页"),
            nullptr, QStringLiteral("首页"), Nav::Home},
        {CMainFrame::CmdHistory, Qt::Key_F1, QStringLiteral("历史数据(&M)\tF1"), QStringLiteral("历史数据"),
            createHistoryView, QStringLiteral("历史数据"), Nav::Views},
        {CMainFrame::CmdTrend, Qt::Key_F2, QStringLiteral("走势分布(&T)\tF2"), QStringLiteral("走势分布"),
            createTrendView, QStringLiteral("走势分布"), Nav::Views},
        {CMainFrame::CmdStatistics, Qt::Key_F3, QStringLiteral("数值统计(&A)\tF3"), QStringLiteral("数值统计"),
            createStatisticsView, QStringLiteral("数值统计"), Nav::Views},
        {CMainFrame::CmdGoldDiv, Qt::Key_F4, QStringLiteral("黄金分割(&G)\tF4"), QStringLiteral("黄金分割"),
            createGoldDivView, QStringLiteral("黄金分割"), Nav::Views, 0, withoutRepeats},
        {CMainFrame::CmdFourier, Qt::Key_F5, QStringLiteral("曲线轨迹(&F)\tF5"), QStringLiteral("曲线轨迹"),
            createFourierView, QStringLiteral("曲线轨迹"), Nav::Views},
        {CMainFrame::CmdWheel, Qt::Key_F6, QStringLiteral("过滤缩水(&W)\tF6"), QStringLiteral("过滤缩水"),
            createWheelView, QStringLiteral("过滤缩水"), Nav::Views},
        {CMainFrame::CmdSimpleReduction, Qt::Key_F7, QStringLiteral("简单缩水(&I)\tF7"), QStringLiteral("简单缩水"),
            createIQView, QStringLiteral("简单缩水"), Nav::Views},
        {CMainFrame::CmdPurchaseList, Qt::Key_F8, QStringLiteral("清单列表(&P)\tF8"), QStringLiteral("清单列表"),
            createPurchaseListView, QStringLiteral("清单列表"), Nav::Views},
        // Views without a key or a button: the tools menu reaches them.
        {CMainFrame::CmdProbability, {}, QStringLiteral("概率图表"), {}, createGailvtuView, QStringLiteral("概率图表")},
        {CMainFrame::CmdColdPick, {}, QStringLiteral("冷号选号"), {}, createColdPickView, QStringLiteral("冷号选号")},
        {CMainFrame::CmdInfo, {}, {}, {}, createInfoView, QStringLiteral("资料")},
        {CMainFrame::CmdOnlineBetting, {}, {}, QStringLiteral("在线投注"), nullptr, {}, Nav::Links,
            CMainFrame::CmdInfo},
        {CMainFrame::CmdFreeResources, {}, {}, QStringLiteral("免费资源"), nullptr, {}, Nav::Links,
            CMainFrame::CmdInfo},
    };
    return rows;
}

ViewEntry* mutableEntry(int command)
{
    // Each command appears once in the table, so the first match is the only one.
    for (ViewEntry& entry : table()) {
        if (entry.command == command)
            return &entry;
    }
    // Null for any command without a row, such as a plain menu command.
    return nullptr;
}

} // namespace

const std::vector<ViewEntry>& viewTable()
{
    return table();
}

const ViewEntry* findViewEntry(int command)
{
    // The same search, handed out read-only.
    return mutableEntry(command);
}

ScopedViewFactory::ScopedViewFactory(int command, ViewEntry::Factory factory) : m_command(command)
{
    // For a command without a row nothing is saved, and the destructor finds nothing either, so
    // the object has no effect.
    if (ViewEntry* entry = mutableEntry(command)) {
        // The row's own factory is moved aside, to be put back when the scope ends.
        m_saved = std::move(entry->create);
        entry->create = std::move(factory);
    }
}

ScopedViewFactory::~ScopedViewFactory()
{
    // Puts back what the constructor found, so nested scopes on one command must end in reverse
    // order: inner restores outer's factory, then outer restores the row's own.
    if (ViewEntry* entry = mutableEntry(m_command))
        entry->create = std::move(m_saved);
}

} // namespace sarvello
