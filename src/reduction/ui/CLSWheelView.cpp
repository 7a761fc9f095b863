/*
 * Hosts the reduction work view: a scrollable canvas holding a number-set panel (positional or
 * not, by the type flags), the filter sheet and the result panel, plus menus and a control bar
 * whose actions carry a commandId property. generate() and filter() build a ReductionRun and pass
 * it to startRun. startRun either runs it inline under a busy cursor or on a QThread, while a
 * timer polls progress and an application-wide event filter catches Esc. finishRun joins the
 * thread, takes the run back and, unless it was stopped, installs or shows the resulting
 * NumberSet. updateCommands recomputes every enabled state from m_run, m_set and the shown count,
 * and is called after each such change.
 */
#include "reduction/ui/CLSWheelView.h"

#include "controls/ui/BusyCursor.h"
#include "controls/ui/CButtonEx.h"
#include "controls/ui/ControlBarBuilder.h"
#include "core/DrawHistory.h"
#include "core/Prompt.h"
#include "core/TypeContext.h"
#include "purchase/PurchaseList.h"
#include "reduction/FilterScheme.h"
#include "reduction/ReductionLayout.h"
#include "reduction/ReductionRun.h"
#include "reduction/ResultIndex.h"
#include "reduction/ui/CResultListView.h"
#include "reduction/ui/CWheelViewFilterSheet.h"
#include "reduction/ui/CWheelViewNumsetDlg1.h"
#include "reduction/ui/CWheelViewNumsetDlg2.h"
#include "reduction/ui/CWheelViewResultDlg.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/FileDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace sarvello {

namespace {

// The progress bar and the window are refreshed this often while a run goes on.
constexpr int kProgressIntervalMs = 25;

// Title of the error and warning prompts raised by scheme export and import.
const QString kFileError = QStringLiteral("文件错误");

} // namespace

CLSWheelView::CLSWheelView(const ViewContext& context, QSettings* settings, QWidget* parent)
    : QScrollArea(parent), m_doc(context.doc), m_frame(context.frame)
{
    setObjectName(QStringLiteral("CLSWheelView"));
    // The canvas is sized by layoutPanels rather than by the scroll area, so the view scrolls once
    // the panels exceed the viewport.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("wheelCanvas"));
    const TypeContext& type = m_doc.typeContext();
    if (type.flags().positional)
        m_panel = new CWheelViewNumsetDlg2(type, m_canvas);
    else
        m_panel = new CWheelViewNumsetDlg1(type, m_canvas);
    m_sheet = new CWheelViewFilterSheet(type, settings, m_canvas);
    m_result = new CWheelViewResultDlg(m_canvas);
    setWidget(m_canvas);

    // Polls the run's progress while a worker thread runs; startRun starts it and finishRun stops
    // it.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressIntervalMs);
    connect(m_progressTimer, &QTimer::timeout, this, &CLSWheelView::showProgress);

    buildMenus();
    buildBar();
    layoutPanels();
    // Comes last because updateCommands looks up the actions and the bar button that buildMenus
    // and buildBar create.
    updateCommands();
}

CLSWheelView::~CLSWheelView()
{
    // A run still going on the worker must end before the members it uses are destroyed. So stop
    // is asked first and the thread is then joined. The override cursor and the application event
    // filter set up by startRun are also undone.
    if (m_thread) {
        m_run->stop();
        m_thread->wait();
        delete m_thread;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

// Each action is tagged with its command id twice: in its object name, and in the commandId
// property that action() searches.
QAction* CLSWheelView::makeAction(QMenu* menu, const QString& text, Command id, void (CLSWheelView::*slot)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("action%1").arg(int(id)));
    action->setProperty("commandId", int(id));
    connect(action, &QAction::triggered, this, slot);
    m_actions.append(action);
    return action;
}

void CLSWheelView::buildMenus()
{
    m_optionsMenu = new QMenu(QStringLiteral("选项(&O)"), this);
    m_optionsMenu->setObjectName(QStringLiteral("menuOptions"));
    makeAction(m_optionsMenu, QStringLiteral("生成号码(&G)"), CmdGenerate, &CLSWheelView::generate);
    makeAction(m_optionsMenu, QStringLiteral("过滤(&F)"), CmdFilter, &CLSWheelView::filterOrStop);
    makeAction(m_optionsMenu, QStringLiteral("返回上一步(&B)"), CmdStepBack, &CLSWheelView::stepBack);
    makeAction(m_optionsMenu, QStringLiteral("重复下一步(&N)"), CmdStepForward, &CLSWheelView::stepForward);
    m_optionsMenu->addSeparator();
    makeAction(
        m_optionsMenu, QStringLiteral("加入购买清单(&P)"), CmdAddToPurchaseList, &CLSWheelView::addToPurchaseList);
    m_optionsMenu->addSeparator();
    makeAction(m_optionsMenu, QStringLiteral("导出过滤方案(&E)..."), CmdExportScheme, &CLSWheelView::exportScheme);
    makeAction(m_optionsMenu, QStringLiteral("导入过滤方案(&I)..."), CmdImportScheme, &CLSWheelView::importScheme);

    // The frame's usual view entries; they act on the frame.
    m_viewMenu = new QMenu(QStringLiteral("视图(&V)"), this);
    m_viewMenu->setObjectName(QStringLiteral("menuView"));
    QAction* toolBar = m_viewMenu->addAction(QStringLiteral("工具栏(&T)"));
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    connect(toolBar, &QAction::toggled, this, [this](bool on) { m_frame.toolBar()->setVisible(on); });
    QAction* statusBar = m_viewMenu->addAction(QStringLiteral("状态栏(&S)"));
    statusBar->setCheckable(true);
    statusBar->setChecked(true);
    connect(statusBar, &QAction::toggled, this, [this](bool on) { m_frame.statusBar()->setVisible(on); });
    QAction* navigation = m_viewMenu->addAction(QStringLiteral("主菜单"));
    connect(navigation, &QAction::triggered, this, [this] { m_frame.toggleBar(CMainFrame::CmdNavigationBar); });
    QAction* bar = m_viewMenu->addAction(QStringLiteral("控制窗口(&1)"));
    // No triggered handler is connected here; the id and property let action(CmdToggleBar) find
    // it, as buildBar's arrow button does.
    bar->setObjectName(QStringLiteral("action22001"));
    bar->setProperty("commandId", int(CmdToggleBar));
    bar->setCheckable(true);
    m_actions.append(bar);
    QAction* full = m_viewMenu->addAction(QStringLiteral("全屏(&F)\tAlt+Enter"));
    connect(full, &QAction::triggered, this, [this] { m_frame.toggleFullScreen(); });
}

void CLSWheelView::buildBar()
{
    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("bar%1").arg(kBarId));
    // The buttons are the view's commands: they trigger them and follow their enabled state.
    ControlBarBuilder builder(m_bar);
    builder.setButtonTextColors(QColor(0, 0, 160), QColor(128, 128, 128));
    const std::pair<const char*, Command> buttons[] = {{"生成", CmdGenerate}, {"过滤", CmdFilter},
        {"上一步", CmdStepBack}, {"下一步", CmdStepForward}, {"加入购买清单", CmdAddToPurchaseList}};
    for (const auto& [text, id] : buttons)
        m_barButtons.insert(int(id), builder.addButton(action(id), QString::fromUtf8(text)));
    builder.addStretch();
    auto* toggle = new QToolButton(m_bar);
    toggle->setObjectName(QStringLiteral("button22001"));
    toggle->setArrowType(Qt::DownArrow);
    toggle->setFixedSize(13, 13);
    connect(toggle, &QToolButton::clicked, this, [this] { action(CmdToggleBar)->toggle(); });
    static_cast<QHBoxLayout*>(m_bar->layout())->addWidget(toggle, 0, Qt::AlignTop);
    m_bar->hide();
    // The bar is a top-level widget until the frame docks it; it goes with the view.
    connect(this, &QObject::destroyed, m_bar, &QObject::deleteLater);
}

QAction* CLSWheelView::action(Command command) const
{
    // Linear search of m_actions by the commandId property; null when no action carries the id.
    for (QAction* a : m_actions) {
        if (a->property("commandId").toInt() == int(command))
            return a;
    }
    return nullptr;
}

bool CLSWheelView::positional() const
{
    return m_doc.typeContext().flags().positional != 0;
}

void CLSWheelView::refreshView(int)
{
    // The draws are read afresh at every filter run; nothing shown depends on them.
}

void CLSWheelView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutPanels();
}

void CLSWheelView::layoutPanels()
{
    // The sheet is as wide as the panel; both take the width that shows every tab of the sheet.
    const int width = std::max({m_panel->sizeHint().width(), m_panel->minimumSizeHint().width(),
        m_sheet->tabs()->tabBar()->sizeHint().width() + 24});
    const QSize panel(width, m_panel->sizeHint().height());
    const QSize sheet(width, m_sheet->sizeHint().height());
    const ReductionLayout layout
        = ReductionLayout::compute(viewport()->size(), panel, sheet, verticalScrollBar()->sizeHint().width());
    m_panel->setGeometry(layout.panel);
    m_sheet->setGeometry(layout.sheet);
    m_result->setGeometry(layout.result);
    // The canvas is at least the viewport's size in each direction and larger when the panels need
    // it, which is what brings in the scroll bars.
    m_canvas->resize(layout.extent.expandedTo(viewport()->size()));
}

void CLSWheelView::updateCommands()
{
    const bool running = isRunning();
    const int64_t shown = m_result->info()->count();
    action(CmdGenerate)->setEnabled(!running);
    // Filter stays on while running because it then acts as stop; otherwise it is on only when the
    // shown result has rows.
    action(CmdFilter)->setEnabled(running || shown > 0);
    // Stepping back or forward also needs the set's own history to allow it.
    action(CmdStepBack)->setEnabled(!running && m_set && m_set->canStepBack());
    action(CmdStepForward)->setEnabled(!running && m_set && m_set->canStepForward());
    action(CmdAddToPurchaseList)->setEnabled(!running);
    action(CmdExportScheme)->setEnabled(!running);
    action(CmdImportScheme)->setEnabled(!running);
    m_panel->setEnabled(!running);
    m_sheet->setEnabled(!running);
    // Only the bar button is relabelled; the menu entry keeps its text.
    barButton(CmdFilter)->setText(running ? QStringLiteral("停止") : QStringLiteral("过滤"));
}

void CLSWheelView::showSet()
{
    m_result->showResult(m_set, positional());
}

void CLSWheelView::generate()
{
    if (isRunning())
        return;
    // Generation needs no existing set; the panel's request alone defines the run.
    startRun(ReductionRun::generation(m_panel->generationRequest()));
}

void CLSWheelView::filterOrStop()
{
    if (isRunning())
        stop();
    else
        filter();
}

void CLSWheelView::filter()
{
    // Filtering needs a set whose shown result has rows; otherwise the call does nothing.
    if (isRunning() || !m_set || m_result->info()->count() <= 0)
        return;
    const TypeContext& type = m_doc.typeContext();
    // The filter settings, the draws and the type's measure context are read here on the interface
    // thread and handed to the run.
    startRun(ReductionRun::filtering(
        m_set, m_sheet->filterSettings(), m_doc.draws().draws(), MeasureContext::of(type.type(), type.flags())));
}

void CLSWheelView::stop()
{
    if (m_run)
        m_run->stop();
}

void CLSWheelView::startRun(std::unique_ptr<ReductionRun> run)
{
    // m_run being non-null is what isRunning reports, on both the inline and the worker path.
    m_run = std::move(run);
    if (!m_onWorker) {
        // Inline path: the run blocks the interface thread and finishRun follows at once, so no
        // thread, timer or event filter is involved.
        const BusyCursor busy;
        m_run->run();
        finishRun();
        return;
    }
    // While the worker has the set the interface leaves it alone: every command but "停止" is off.
    ReductionRun* work = m_run.get();
    // The lambda holds a raw pointer. The run stays owned by m_run until finishRun releases it
    // after joining the thread, or until the destructor has waited for the thread.
    m_thread = QThread::create([work] { work->run(); });
    m_thread->setObjectName(QStringLiteral("reduction"));
    // Queued so that finishRun runs on the interface thread, where it may delete the thread and
    // touch widgets.
    connect(m_thread, &QThread::finished, this, &CLSWheelView::finishRun, Qt::QueuedConnection);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Installed on the whole application so that Esc reaches eventFilter whichever widget has
    // focus.
    qApp->installEventFilter(this);
    updateCommands();
    m_progressTimer->start();
    m_thread->start();
}

void CLSWheelView::showProgress()
{
    // Reads the run's position and total from the interface thread while the worker advances them.
    if (m_run)
        m_result->setProgress(m_run->position(), m_run->total());
}

void CLSWheelView::finishRun()
{
    if (m_thread) {
        // wait makes sure the thread has fully ended before it is deleted, and clearing m_thread
        // readies the view for the next run.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_progressTimer->stop();
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    // Moving m_run out first makes isRunning false, so the updateCommands below re-enables the
    // commands; the run itself lives until this method returns.
    const std::unique_ptr<ReductionRun> run = std::move(m_run);
    m_result->setProgress(0, 0);
    // A stopped run changes nothing shown, which keeps the last result exactly as it was.
    if (!run->wasStopped()) {
        if (run->kind() == ReductionRun::Kind::Generate) {
            // A generation replaces the set even when it yields null, which clears the result
            // panel. The removed count is then -1, as after stepping, rather than a filter's
            // count.
            m_set = run->set();
            if (m_set)
                showSet();
            else
                m_result->clearResult();
            m_result->info()->setRemoved(-1);
        } else if (run->survivors() >= 0) {
            showSet();
            m_result->info()->setRemoved(run->removedBets());
        }
    }
    updateCommands();
    // The messages the run kept are replayed only after the commands are re-enabled, and before
    // runFinished is emitted.
    run->replayMessages();
    emit runFinished();
}

bool CLSWheelView::eventFilter(QObject* watched, QEvent* event)
{
    // Esc stops a run instead of leaving for the start page.
    if (m_run && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isVisible()) {
        // ShortcutOverride is accepted too, so that Esc is not taken as a shortcut, but only the
        // key press stops the run. isVisible limits this to when the view is shown.
        if (event->type() == QEvent::KeyPress)
            stop();
        event->accept();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void CLSWheelView::stepBack()
{
    // A false from stepBack leaves the display and commands as they were.
    if (isRunning() || !m_set || !m_set->stepBack())
        return;
    const BusyCursor busy;
    showSet();
    m_result->info()->setRemoved(-1);
    updateCommands();
}

void CLSWheelView::stepForward()
{
    if (isRunning() || !m_set || !m_set->stepForward())
        return;
    const BusyCursor busy;
    showSet();
    m_result->info()->setRemoved(-1);
    updateCommands();
}

void CLSWheelView::addToPurchaseList()
{
    const int64_t shown = m_result->info()->count();
    // Needs a set whose shown result has at least one row.
    if (isRunning() || !m_set || shown < 1)
        return;
    // The purchase list view is shown and repainted before the add runs under the busy cursor.
    m_frame.switchView(CMainFrame::CmdPurchaseList);
    if (QWidget* list = m_frame.view(CMainFrame::CmdPurchaseList))
        list->repaint();
    const BusyCursor busy;
    try {
        // The rows are taken as the result list holds them, together with the set's bet source and
        // the type flags.
        const int added = m_doc.purchaseList().addResultList(
            m_result->rows().purchaseRows(), betSourceOf(*m_set), m_doc.typeContext().flags());
        // Only an add that took rows notifies the document, so an empty add triggers no refresh.
        if (added > 0)
            m_doc.notifyPurchaseListChanged();
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    }
}

void CLSWheelView::exportScheme()
{
    if (isRunning())
        return;
    const QString path = askSaveFileName(this, QStringLiteral("导出过滤方案"), {},
        QStringLiteral("过滤方案 (*.ini);;所有文件 (*)"), QStringLiteral("ini"));
    if (path.isEmpty())
        return;
    // Asks before replacing an existing file; answering no ends the export without saving.
    if (QFileInfo::exists(path)
        && !prompt().yesNo(
            QStringLiteral("文件“%1”已存在，是否替换？").arg(QFileInfo(path).fileName()), Prompt::Icon::Question))
        return;
    QString error;
    if (!FilterScheme::save(path, m_sheet->scheme(), error))
        prompt().message(error, Prompt::Icon::Error, kFileError);
}

void CLSWheelView::importScheme()
{
    if (isRunning())
        return;
    const QString path
        = askOpenFileName(this, QStringLiteral("导入过滤方案"), {}, QStringLiteral("过滤方案 (*.ini);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    FilterSettings settings;
    QString error;
    // error receives the reason when the load fails, and the same warning prompt reports it.
    bool ok = FilterScheme::load(path, FilterScheme::Mode::Strict, settings, error);
    if (ok) {
        // Groups hold numbers of this type's pool only.
        const TypeContext& type = m_doc.typeContext();
        const int low = type.flags().numberBase, high = low + type.type().poolSize - 1;
        // The check stops at the first bad number of any group, e.g. with base 1 and 33 balls the
        // range is 1..33, so a 0 or a 34 fails the import.
        for (std::size_t g = 0; g < settings.groups.size() && ok; ++g) {
            for (const uint8_t n : settings.groups[g].numbers) {
                if (n < low || n > high) {
                    error = QStringLiteral("组%1 的号码 %2 不在 %3 到 %4 之间。").arg(g + 1).arg(n).arg(low).arg(high);
                    ok = false;
                    break;
                }
            }
        }
    }
    if (!ok) {
        prompt().message(QStringLiteral("无法导入过滤方案：\n%1").arg(error), Prompt::Icon::Warning, kFileError);
        return;
    }
    // Only a scheme that loaded and passed the range check reaches the sheet; any failure leaves
    // the sheet untouched.
    m_sheet->applyScheme(settings);
}

WorkView* createWheelView(const ViewContext& context, QWidget* parent)
{
    // The view gets the application's settings, so the filter pages keep their numbers there.
    return new CLSWheelView(context, &context.frame.app().settings(), parent);
}

} // namespace sarvello
