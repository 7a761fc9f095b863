// View switching, control bars and full screen of the main frame.
#include "shell/CMainFrame.h"

#include "history/ui/CLSManageView.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSPlaceholderView.h"
#include "shell/CLSStartView.h"
#include "shell/CVornelDoc.h"
#include "shell/ViewTable.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace sarvello {

namespace {

bool isViewCommand(int command)
{
    return findViewEntry(command) != nullptr;
}

} // namespace

// Maps a command to the key of the view that serves it: a row whose servedBy is nonzero yields
// that command, and any other command, including one missing from the table, yields itself.
int CMainFrame::slotOf(int command)
{
    // A command served by another row's view (the information view's pages) shares that view.
    const ViewEntry* entry = findViewEntry(command);
    return entry && entry->servedBy != 0 ? entry->servedBy : command;
}

QWidget* CMainFrame::view(int command) const
{
    // The start page is never stored in m_views; command 0 also stands for it.
    if (command == CmdStartPage || command == 0)
        return m_startView;
    const auto it = m_views.find(slotOf(command));
    // The QPointer reads as null once the widget is deleted, even while its slot entry remains.
    return it == m_views.end() ? nullptr : it->second.widget.data();
}

WorkView* CMainFrame::workView(int command) const
{
    const auto it = m_views.find(slotOf(command));
    // The raw WorkView pointer is returned only while its widget is still alive.
    return it == m_views.end() || !it->second.widget ? nullptr : it->second.view;
}

QWidget* CMainFrame::activeView() const
{
    return view(m_activeCommand);
}

CLSManageView* CMainFrame::historyView() const
{
    return qobject_cast<CLSManageView*>(view(CmdHistory));
}

CColorDialogBar* CMainFrame::controlBar(int index) const
{
    // Bars belong to the active view's slot; index 0 to 2 comes from command 22001 to 22003. An
    // entry can be null if its bar was deleted.
    const auto it = m_views.find(slotOf(m_activeCommand));
    if (it == m_views.end() || index < 0 || index >= it->second.bars.size())
        return nullptr;
    return it->second.bars.at(index);
}

QWidget* CMainFrame::createView(int command)
{
    const int slot = slotOf(command);
    const ViewEntry* entry = findViewEntry(slot);
    // The start page is never created here, and commands missing from the table create nothing.
    if (!entry || slot == CmdStartPage)
        return nullptr;
    // A table row without a create function gets a placeholder view.
    WorkView* created = entry->create ? entry->create(ViewContext{m_doc, *this}, m_stack)
                                      : new CLSPlaceholderView(slot, entry->name, m_stack);
    if (!created)
        return nullptr;
    QWidget* widget = created->widget();
    m_stack->addWidget(widget);
    ViewSlot& viewSlot = m_views[slot];
    viewSlot.widget = widget;
    viewSlot.view = created;
    // A fresh view draws current data, so no pending refresh is carried over.
    viewSlot.refresh = 0;
    adoptControlBars(slot, created);
    return widget;
}

void CMainFrame::adoptControlBars(int slot, WorkView* created)
{
    const QList<QWidget*> bars = created->controlBars();
    ViewSlot& entry = m_views[slot];
    // At most three bars are wrapped, as commands 22001, 22002 and 22003; any further ones are
    // ignored.
    for (int i = 0; i < bars.size() && i < 3; ++i) {
        QWidget* content = bars.at(i);
        const int command = CmdControlBar1 + i;
        // The larger of the current height and the size hint still gives a preferred height to
        // content that has not been laid out yet.
        const int height = std::max(content->height(), content->sizeHint().height());
        auto* bar = new CColorDialogBar(command, CColorDialogBar::Side::Top, height, m_barArea);
        bar->setContent(content);
        // Bars stay hidden until switchView shows those of the active view.
        bar->hide();
        m_barLayout->addWidget(bar);
        entry.bars.append(bar);
        connect(bar, &CColorDialogBar::slid, this, [this] { updateCommandStates(); });
    }
    // The view's menu items for its bars collapse and expand them like the corner buttons.
    for (QMenu* menu : created->menus()) {
        for (QAction* a : menu->actions()) {
            const int command = a->property("commandId").toInt();
            if (command < CmdControlBar1 || command > CmdControlBar3)
                continue;
            // Removing every existing connection leaves toggleBar as the only handler, so a bar is
            // never toggled twice.
            disconnect(a, &QAction::toggled, nullptr, nullptr);
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this, command] { toggleBar(command); });
        }
    }
}

void CMainFrame::switchView(int command)
{
    if (command == 0)
        command = CmdStartPage;
    if (!isViewCommand(command))
        return;
    // Every working view needs an open type.
    if (command != CmdStartPage && !m_doc.typeOpen())
        return;
    // The menu and navigation marks are set before the view exists, even if creating it then
    // fails.
    markCommand(command);
    const int slot = slotOf(command);
    QWidget* target = view(command);
    const bool created = !target;
    if (created) {
        target = createView(command);
        if (!target)
            return;
    }
    WorkView* work = workView(command);
    if (work)
        work->showCommand(command);
    // Another page of the same shared view needs no menu or bar changes; only the active command
    // moves.
    if (target == activeView()) {
        m_activeCommand = command;
        return;
    }
    mergeViewMenus(work ? work->menus() : QList<QMenu*>{});
    // This is taken before the stack switches, so the navigation bar expands only when leaving the
    // start page.
    const bool fromStart = activeView() == m_startView;

    // The old view's bars slide away before the view goes.
    if (const auto old = m_views.find(slotOf(m_activeCommand)); old != m_views.end()) {
        for (CColorDialogBar* bar : old->second.bars) {
            if (!bar)
                continue;
            bar->collapse();
            bar->hide();
        }
    }
    m_stack->setCurrentWidget(target);
    m_activeCommand = command;
    activate(slot);

    if (target == m_startView) {
        m_navBar->collapse();
    } else {
        if (fromStart)
            m_navBar->expand();
        for (CColorDialogBar* bar : m_views[slot].bars) {
            bar->show();
            bar->expand();
        }
    }
    // A new chart starts at its end, where the newest draws are.
    if (created && work)
        work->scrollToNewest();
    target->setFocus();
    updateCommandStates();
}

// Each pending refresh code is used once and then reset. For example, selectionChanged sets 2, and
// the next activation calls refreshView(2) and clears it to 0.
void CMainFrame::activate(int slot)
{
    const auto it = m_views.find(slot);
    if (it == m_views.end() || !it->second.widget)
        return;
    const int code = it->second.refresh;
    it->second.refresh = 0;
    if (code != 0)
        it->second.view->refreshView(code);
}

void CMainFrame::markCommand(int command)
{
    // A command without its own action clears the check of the view group.
    if (QAction* a = action(command))
        a->setChecked(true);
    else if (QAction* checked = m_viewGroup->checkedAction())
        checked->setChecked(false);
    if (QAbstractButton* button = m_navButtons->button(command))
        button->setChecked(true);
}

// Removes the menus merged earlier, then inserts the view's menus from menu bar position 2 onward:
// two menus land at 2 and 3. A menu whose title matches the item already at its position is
// skipped.
void CMainFrame::mergeViewMenus(const QList<QMenu*>& menus)
{
    QMenuBar* bar = menuBar();
    for (const QPointer<QAction>& merged : std::as_const(m_mergedMenus)) {
        if (merged)
            bar->removeAction(merged);
    }
    m_mergedMenus.clear();
    for (int i = 0; i < menus.size(); ++i) {
        const QList<QAction*> items = bar->actions();
        const int position = 2 + i;
        QAction* before = position < items.size() ? items.at(position) : nullptr;
        if (before && before->text() == menus.at(i)->title())
            continue;
        m_mergedMenus.append(bar->insertMenu(before, menus.at(i)));
    }
}

void CMainFrame::routeToActiveView(int command)
{
    // Disabled actions are ignored, so the view's own enable state is kept.
    if (QAction* target = activeViewAction(command); target && target->isEnabled())
        target->trigger();
}

QAction* CMainFrame::activeViewAction(int command) const
{
    WorkView* v = activeView() == m_startView ? nullptr : workView(m_activeCommand);
    if (!v)
        return nullptr;
    // The widget's actions come first, then those of its menus; the first one whose commandId
    // matches is used.
    QList<QAction*> candidates = v->widget()->actions();
    for (QMenu* menu : v->menus())
        candidates += menu->actions();
    for (QAction* a : candidates) {
        if (a->property("commandId").toInt() == command)
            return a;
    }
    return nullptr;
}

void CMainFrame::setRefreshCodeOfAllViews(int code)
{
    for (auto& [slot, entry] : m_views) {
        if (entry.widget)
            entry.refresh = code;
    }
}

void CMainFrame::selectionChanged()
{
    // Every view but the one that changed the selection redraws its next-draw row when next shown; a pending
    // rebuild (1) covers it already and stays.
    for (auto& [slot, entry] : m_views) {
        if (entry.widget && entry.widget != activeView() && entry.refresh == 0)
            entry.refresh = 2;
    }
}

int CMainFrame::refreshCode(int command) const
{
    const auto it = m_views.find(slotOf(command));
    return it == m_views.end() ? 0 : it->second.refresh;
}

void CMainFrame::toggleBar(int command)
{
    // For example, command 22002 gives index 1, the active view's second bar.
    CColorDialogBar* bar = command == CmdNavigationBar ? m_navBar : controlBar(command - CmdControlBar1);
    if (!bar)
        return;
    bar->toggle();
    setFocus();
    updateCommandStates();
}

bool CMainFrame::canCloseType()
{
    // A false return means the user cancelled the save question.
    if (!m_doc.saveModified())
        return false;
    // Then each view's own question (the purchase list's), in the order of the view table.
    for (const ViewEntry& entry : viewTable()) {
        // Only rows with servedBy 0 are asked, so a view shared by several commands asks once.
        WorkView* v = entry.servedBy == 0 ? workView(entry.command) : nullptr;
        if (v && !v->queryClose())
            return false;
    }
    return true;
}

void CMainFrame::closeType()
{
    // Switching first collapses and hides the old view's bars and removes its menus, before the
    // views are deleted.
    switchView(CmdStartPage);
    destroyViews();
    m_doc.closeType();
    setWindowTitle(bannerText());
    // No type is open, so no item of the type menu is marked.
    m_catalogue.select(0);
    markSelectedType();
    updateCommandStates();
}

void CMainFrame::destroyViews()
{
    // The merged menus leave the menu bar before the views that own them are deleted.
    mergeViewMenus({});
    for (auto& [slot, entry] : m_views) {
        // Bars are parented to the bar area, not to the view, so they are deleted explicitly.
        for (const QPointer<CColorDialogBar>& bar : entry.bars)
            delete bar.data();
        delete entry.widget.data();
    }
    m_views.clear();
}

void CMainFrame::setTypeTitle(const QString& typeName)
{
    // "[*]" shows a mark while the draws are changed and not saved (setWindowModified).
    setWindowTitle(bannerText() + QStringLiteral(" - ") + typeName + QStringLiteral("[*]"));
}

void CMainFrame::toggleFullScreen()
{
    if (!m_fullScreen) {
        // The window's geometry and state are saved so that leaving full screen can restore them.
        m_savedGeometry = saveGeometry();
        m_savedState = windowState();
        m_toolBar->hide();
        m_navBar->collapse();
        m_fullScreen = true;
        showFullScreen();
    } else {
        m_fullScreen = false;
        // The navigation bar expands again only for a working view, as switchView does.
        if (activeView() != m_startView)
            m_navBar->expand();
        m_toolBar->show();
        // The state is restored before the geometry, so the saved size applies to a normal window.
        setWindowState(m_savedState);
        restoreGeometry(m_savedGeometry);
    }
    updateCommandStates();
}

} // namespace sarvello
