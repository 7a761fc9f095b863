// View switching, control bars and full screen of the main frame.
#include "shell/CMainFrame.h"

#include "core/CurrentType.h"
#include "core/SharedSelection.h"
#include "history/CLSManageView.h"
#include "history/HistoryModel.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSPlaceholderView.h"
#include "shell/CLSStartView.h"
#include "shell/CLSZiliaoView.h"
#include "shell/CVornelDoc.h"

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

// Views of later versions: their slots show a page that names them.
QString placeholderName(int command)
{
    switch (command) {
    case CMainFrame::CmdTrend:
        return QStringLiteral("走势分布");
    case CMainFrame::CmdStatistics:
        return QStringLiteral("数值统计");
    case CMainFrame::CmdProbability:
        return QStringLiteral("概率图表");
    case CMainFrame::CmdGoldDiv:
        return QStringLiteral("黄金分割");
    case CMainFrame::CmdFourier:
        return QStringLiteral("曲线轨迹");
    case CMainFrame::CmdWheel:
        return QStringLiteral("过滤缩水");
    case CMainFrame::CmdSimpleReduction:
        return QStringLiteral("简单缩水");
    case CMainFrame::CmdColdPick:
        return QStringLiteral("冷号选号");
    case CMainFrame::CmdPurchaseList:
        return QStringLiteral("清单列表");
    default:
        return {};
    }
}

bool isViewCommand(int command)
{
    return command >= CMainFrame::CmdStartPage && command <= CMainFrame::CmdLastView;
}

// Later views offer their menus, bars and refresh through invokable members; a view without one has none.
bool hasMethod(const QObject* object, const char* signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

} // namespace

int CMainFrame::slotOf(int command)
{
    // The information view is one view showing three pages.
    if (command == CmdFreeResources || command == CmdOnlineBetting)
        return CmdInfo;
    return command;
}

QWidget* CMainFrame::view(int command) const
{
    if (command == CmdStartPage || command == 0)
        return m_startView;
    const auto it = m_views.find(slotOf(command));
    return it == m_views.end() ? nullptr : it->second.view.data();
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
    const auto it = m_views.find(slotOf(m_activeCommand));
    if (it == m_views.end() || index < 0 || index >= it->second.bars.size())
        return nullptr;
    return it->second.bars.at(index);
}

QWidget* CMainFrame::createView(int command)
{
    QWidget* created = nullptr;
    const int slot = slotOf(command);
    if (slot == CmdHistory) {
        m_doc.history()->typeChanged();
        created = new CLSManageView(m_doc.history(), m_stack);
    } else if (slot == CmdInfo) {
        created = new CLSZiliaoView(m_stack);
    } else {
        const QString name = placeholderName(slot);
        if (name.isEmpty())
            return nullptr;
        created = new CLSPlaceholderView(slot, name, m_stack);
    }
    m_stack->addWidget(created);
    ViewSlot& entry = m_views[slot];
    entry.view = created;
    entry.refresh = 0;
    adoptControlBars(slot, created);
    return created;
}

void CMainFrame::adoptControlBars(int slot, QWidget* created)
{
    QList<QWidget*> bars;
    if (auto* history = qobject_cast<CLSManageView*>(created))
        bars.append(history->dialogBar());
    else if (hasMethod(created, "controlBars()"))
        QMetaObject::invokeMethod(created, "controlBars", Qt::DirectConnection, Q_RETURN_ARG(QList<QWidget*>, bars));
    ViewSlot& entry = m_views[slot];
    for (int i = 0; i < bars.size() && i < 3; ++i) {
        QWidget* content = bars.at(i);
        const int command = CmdControlBar1 + i;
        const int height = std::max(content->height(), content->sizeHint().height());
        auto* bar = new CColorDialogBar(command, CColorDialogBar::Side::Top, height, m_barArea);
        // The bar's own corner button replaces one the content may carry.
        if (QWidget* own = content->findChild<QWidget*>(QStringLiteral("button%1").arg(command)))
            own->hide();
        bar->setContent(content);
        bar->hide();
        m_barLayout->addWidget(bar);
        entry.bars.append(bar);
        connect(bar, &CColorDialogBar::slid, this, [this] { updateCommandStates(); });
    }
    // The view's menu items for its bars collapse and expand them like the corner buttons.
    for (QMenu* menu : viewMenus(created)) {
        for (QAction* a : menu->actions()) {
            const int command = a->property("commandId").toInt();
            if (command < CmdControlBar1 || command > CmdControlBar3)
                continue;
            disconnect(a, &QAction::toggled, nullptr, nullptr);
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this, command] { toggleBar(command); });
        }
    }
}

QList<QMenu*> CMainFrame::viewMenus(QWidget* v) const
{
    QList<QMenu*> menus;
    if (!v || v == m_startView)
        return menus;
    if (auto* history = qobject_cast<CLSManageView*>(v))
        return history->menus();
    if (hasMethod(v, "menus()"))
        QMetaObject::invokeMethod(v, "menus", Qt::DirectConnection, Q_RETURN_ARG(QList<QMenu*>, menus));
    return menus;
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
    markCommand(command);
    const int slot = slotOf(command);
    QWidget* target = view(command);
    const bool created = !target;
    if (created) {
        target = createView(command);
        if (!target)
            return;
    }
    if (slot == CmdInfo)
        static_cast<CLSZiliaoView*>(target)->showPage(command);
    if (target == activeView()) {
        m_activeCommand = command;
        return;
    }
    mergeViewMenus(viewMenus(target));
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
    if (created && hasMethod(target, "scrollToNewest()"))
        QMetaObject::invokeMethod(target, "scrollToNewest", Qt::DirectConnection);
    target->setFocus();
    updateCommandStates();
}

void CMainFrame::activate(int slot)
{
    const auto it = m_views.find(slot);
    if (it == m_views.end() || !it->second.view)
        return;
    const int code = it->second.refresh;
    it->second.refresh = 0;
    if (code != 0 && hasMethod(it->second.view, "refreshView(int)"))
        QMetaObject::invokeMethod(it->second.view, "refreshView", Qt::DirectConnection, Q_ARG(int, code));
}

void CMainFrame::markCommand(int command)
{
    if (QAction* a = action(command))
        a->setChecked(true);
    else if (QAction* checked = m_viewGroup->checkedAction())
        checked->setChecked(false);
    if (QAbstractButton* button = m_navButtons->button(command))
        button->setChecked(true);
}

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
    if (QAction* target = activeViewAction(command); target && target->isEnabled())
        target->trigger();
}

QAction* CMainFrame::activeViewAction(int command) const
{
    QWidget* v = activeView();
    if (!v || v == m_startView)
        return nullptr;
    QList<QAction*> candidates = v->actions();
    for (QMenu* menu : viewMenus(v))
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
        if (entry.view)
            entry.refresh = code;
    }
}

int CMainFrame::refreshCode(int command) const
{
    const auto it = m_views.find(slotOf(command));
    return it == m_views.end() ? 0 : it->second.refresh;
}

void CMainFrame::toggleBar(int command)
{
    CColorDialogBar* bar = command == CmdNavigationBar ? m_navBar : controlBar(command - CmdControlBar1);
    if (!bar)
        return;
    bar->toggle();
    setFocus();
    updateCommandStates();
}

bool CMainFrame::canCloseType()
{
    if (!m_doc.saveModified())
        return false;
    bool listClosed = true;
    if (QWidget* purchase = view(CmdPurchaseList); hasMethod(purchase, "promptSaveList()"))
        QMetaObject::invokeMethod(purchase, "promptSaveList", Qt::DirectConnection, Q_RETURN_ARG(bool, listClosed));
    return listClosed;
}

void CMainFrame::closeType()
{
    switchView(CmdStartPage);
    destroyViews();
    m_doc.history()->clear();
    m_doc.setTypeOpen(false);
    m_doc.setModified(false);
    setWindowTitle(bannerText());
    resetSharedSelections();
    // No type is open, so no item of the type menu is marked.
    m_catalogue.select(0);
    markSelectedType();
    updateCommandStates();
}

void CMainFrame::destroyViews()
{
    mergeViewMenus({});
    for (auto& [slot, entry] : m_views) {
        for (const QPointer<CColorDialogBar>& bar : entry.bars)
            delete bar.data();
        delete entry.view.data();
    }
    m_views.clear();
}

void CMainFrame::setTypeTitle(const QString& typeName)
{
    setWindowTitle(bannerText() + QStringLiteral(" - ") + typeName);
}

void CMainFrame::toggleFullScreen()
{
    if (!m_fullScreen) {
        m_savedGeometry = saveGeometry();
        m_savedState = windowState();
        m_toolBar->hide();
        m_navBar->collapse();
        m_fullScreen = true;
        showFullScreen();
    } else {
        m_fullScreen = false;
        if (activeView() != m_startView)
            m_navBar->expand();
        m_toolBar->show();
        setWindowState(m_savedState);
        restoreGeometry(m_savedGeometry);
    }
    updateCommandStates();
}

} // namespace sarvello
