/*
 * Assembles the main window and sends its commands on. Each command is a QAction made by
 * addCommand and kept by id in m_actions, so later code finds it with action(); the toolbar reuses
 * those actions, and the Tools menu and the navigation buttons are built from the view table. The
 * type, recent-type and recent-file menus are filled from the type catalogue and the application's
 * lists. updateCommandStates enables commands from whether a type is open, the type's flags and
 * the actions the active view offers. Frame keys such as Ctrl+U and Ctrl+A are actions on the
 * window that are passed to the active view.
 */
#include "shell/CMainFrame.h"

#include "controls/ui/CButtonEx.h"
#include "core/LotteryKind.h"
#include "core/MenuText.h"
#include "core/Prompt.h"
#include "core/RecentFileList.h"
#include "core/RecentTypeList.h"
#include "reduction/ui/CWheelSettingDlg.h"
#include "shell/CColorDialogBar.h"
#include "shell/CLSStartView.h"
#include "shell/CVornelApp.h"
#include "shell/CVornelDoc.h"
#include "shell/GuideWindow.h"
#include "shell/ViewTable.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace sarvello {

namespace {

// A menu of hundreds of types would cover the screen with columns; this one scrolls instead.
class ScrollingMenuStyle : public QProxyStyle {
public:
    // Returning 1 for SH_Menu_Scrollable makes the menu scroll instead of spreading into columns;
    // every other hint goes to the base style.
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The navigation bar's saved size, its width when expanded.
constexpr int kNavigationBarWidth = 100;

} // namespace

CMainFrame::CMainFrame(CVornelApp& app, CVornelDoc& doc, QWidget* parent) : QMainWindow(parent), m_app(app), m_doc(doc)
{
    setObjectName(QStringLiteral("mainFrame"));
    // The order matters: the toolbar reuses actions the menus create, and the rebuilds below need
    // the type menu and the start view that these calls build.
    buildMenus();
    buildToolBar();
    buildCentralArea();
    // The catalogue is read from the data folder before rebuildTypeMenu fills the menu from it.
    m_catalogue.scanDirectory(m_doc.typeContext().dataDir());
    rebuildTypeMenu();
    rebuildRecentTypeMenu();
    rebuildRecentFileMenu();
    setWindowTitle(bannerText());
    setCursor(Qt::ArrowCursor);
    // A change in the document's modified state marks the window title and calls
    // setRefreshCodeOfAllViews(1).
    connect(&m_doc, &CVornelDoc::modifiedSet, this, [this](bool modified) {
        setWindowModified(modified);
        setRefreshCodeOfAllViews(1);
    });
    connect(&m_doc.nextDrawSelection(), &NextDrawSelectionModel::changed, this, &CMainFrame::selectionChanged);
    // A selection belongs to the type it was made for.
    connect(&m_doc.typeContext(), &TypeContext::switched, this, [this] { m_doc.nextDrawSelection().clear(); });
    // The start page has the whole window; the navigation bar waits as a strip.
    m_navBar->collapse();
    // Run once here so that each command starts enabled or disabled to match whether a type is
    // open.
    updateCommandStates();
    resize(1100, 720);
}

CMainFrame::~CMainFrame()
{
    // The views are destroyed here, while the frame's members still exist.
    destroyViews();
}

// Makes a command's action, names it "action" plus the id, stores the id in the commandId property
// and registers it in m_actions; a second call with the same id replaces the map entry. An action
// with no menu is added to the window itself, so its shortcut still works.
QAction* CMainFrame::addCommand(QMenu* menu, int command, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("action%1").arg(command));
    action->setProperty("commandId", command);
    if (!key.isEmpty())
        action->setShortcut(key);
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    m_actions[command] = action;
    return action;
}

QAction* CMainFrame::action(int command) const
{
    const auto it = m_actions.find(command);
    // Null for an id that was never registered.
    return it == m_actions.end() ? nullptr : it->second;
}

QStringList CMainFrame::menuBarTitles() const
{
    QStringList titles;
    // The texts of the top-level menus in menu-bar order, accelerator marks included.
    for (QAction* a : menuBar()->actions())
        titles.append(a->text());
    return titles;
}

void CMainFrame::buildMenus()
{
    // The Help menu is added last, so it ends up at the right of the menu bar.
    buildFileMenu();
    buildToolsMenu();
    buildHelpMenu();
    buildRoutedKeys();
}

void CMainFrame::buildFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    m_fileMenu->setObjectName(QStringLiteral("menuFile"));
    addCommand(
        m_fileMenu, CmdNewType, QStringLiteral("添加新的彩票类型\tCtrl+N(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_typeMenu = m_fileMenu->addMenu(QStringLiteral("选择现有的彩票类型(&C)"));
    m_typeMenu->setObjectName(QStringLiteral("menuTypes"));
    auto* scrolling = new ScrollingMenuStyle;
    // Parented to the menu so it is deleted with it, since setStyle does not take ownership.
    scrolling->setParent(m_typeMenu);
    m_typeMenu->setStyle(scrolling);
    m_typeGroup = new QActionGroup(this);
    // ExclusiveOptional allows no type to be checked, as when none is open.
    m_typeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_recentTypeMenu = m_fileMenu->addMenu(QStringLiteral("最近选择的类型(&T)"));
    m_recentTypeMenu->setObjectName(QStringLiteral("menuRecentTypes"));
    addCommand(m_fileMenu, CmdTypeManagement, QStringLiteral("彩票类型管理(&M)..."));
    m_fileMenu->addSeparator();
    addCommand(m_fileMenu, CmdFileOpen, QStringLiteral("打开(&O)...\tCtrl+O"), QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(m_fileMenu, CmdFileSave, QStringLiteral("保存\tCtrl+S(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(m_fileMenu, CmdFileSaveAs, QStringLiteral("另存为(&A)..."));
    addCommand(m_fileMenu, CmdProperties, QStringLiteral("属性(&P)..."));
    m_fileMenu->addSeparator();
    addCommand(m_fileMenu, CmdFilePrint, QStringLiteral("打印(&P)...\tCtrl+P"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m_fileMenu->addSeparator();
    m_recentFileMenu = m_fileMenu->addMenu(QStringLiteral("最近打开的文件(&F)"));
    m_recentFileMenu->setObjectName(QStringLiteral("menuRecentFiles"));
    m_fileMenu->addSeparator();
    addCommand(m_fileMenu, CmdExit, QStringLiteral("退出(&X)"));

    connect(action(CmdNewType), &QAction::triggered, this, &CMainFrame::newType);
    connect(action(CmdTypeManagement), &QAction::triggered, this, &CMainFrame::manageTypes);
    connect(action(CmdProperties), &QAction::triggered, this, &CMainFrame::showTypeProperties);
    connect(action(CmdFileOpen), &QAction::triggered, this, [this] { m_app.fileOpen(); });
    connect(action(CmdFileSave), &QAction::triggered, this, [this] { m_doc.save(); });
    connect(action(CmdFileSaveAs), &QAction::triggered, this, [this] { m_doc.saveAs(); });
    connect(action(CmdFilePrint), &QAction::triggered, this, [this] { routeToActiveView(CmdFilePrint); });
    connect(action(CmdExit), &QAction::triggered, this, &QWidget::close);
    // Rebuilt each time it opens, so the menu shows the application's list as it is now.
    connect(m_recentTypeMenu, &QMenu::aboutToShow, this, &CMainFrame::rebuildRecentTypeMenu);
}

void CMainFrame::buildToolsMenu()
{
    QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    tools->setObjectName(QStringLiteral("menuTools"));
    m_viewGroup = new QActionGroup(this);
    m_viewGroup->setExclusive(true);
    for (const ViewEntry& v : viewTable()) {
        // Entries without menu text are left out of this menu.
        if (v.menuText.isEmpty())
            continue;
        QAction* a = addCommand(tools, v.command, v.menuText, v.key);
        a->setCheckable(true);
        m_viewGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, command = v.command] { switchView(command); });
        // A separator follows the start-page item, setting it apart from the views.
        if (v.command == CmdStartPage)
            tools->addSeparator();
    }
    tools->addSeparator();
    QAction* nav = addCommand(tools, CmdNavigationBar, QStringLiteral("主菜单"));
    nav->setCheckable(true);
    connect(nav, &QAction::triggered, this, [this] { toggleBar(CmdNavigationBar); });
    QAction* full = addCommand(tools, CmdFullScreen, QStringLiteral("全屏(&F)\tAlt+Enter"));
    // Alt with either Return or the keypad's Enter toggles full screen.
    full->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    full->setCheckable(true);
    connect(full, &QAction::triggered, this, &CMainFrame::toggleFullScreen);
}

void CMainFrame::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("menuHelp"));
    connect(
        addCommand(help, CmdGuide, QStringLiteral("用户指南(&G)")), &QAction::triggered, this, &CMainFrame::showGuide);
    help->addSeparator();
    connect(addCommand(help, CmdAbout, QStringLiteral("关于 Sarvello(&A)...")), &QAction::triggered, this,
        &CMainFrame::showAbout);
}

void CMainFrame::buildRoutedKeys()
{
    // Keys of the main table that belong to whichever view is active; a view that binds a key itself keeps it.
    const std::pair<int, QList<QKeySequence>> keys[] = {
        {CmdAutoUpdate, {QKeySequence(Qt::CTRL | Qt::Key_U)}},
        {CmdSelectAll, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {CmdInvertSelection, {QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {CmdZoomIn, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}},
        {CmdZoomOut, {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}},
    };
    for (const auto& [command, sequences] : keys) {
        // With empty text and no menu the action lives on the window only, for its shortcuts.
        QAction* a = addCommand(nullptr, command, QString());
        a->setShortcuts(sequences);
        connect(a, &QAction::triggered, this, [this, command = command] { routeToActiveView(command); });
    }
    // The wheel maintenance tool has no menu item, only its key.
    QAction* wheel = addCommand(
        nullptr, CmdWheelSetting, QStringLiteral("&Wheel Setting..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    // The tool is given the frame as its parent.
    connect(wheel, &QAction::triggered, this, [this] { runWheelTool(this); });
}

void CMainFrame::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("工具栏"));
    m_toolBar->setObjectName(QStringLiteral("toolBar128"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Looks up an existing action by id, so every command passed here must already have been made
    // by the menus.
    const auto put = [this](int command, QStyle::StandardPixmap icon, const QString& text) {
        QAction* a = action(command);
        a->setIcon(style()->standardIcon(icon));
        a->setIconText(text);
        a->setToolTip(text);
        // A marked menu item shows its mark, not the toolbar's picture.
        a->setIconVisibleInMenu(!a->isCheckable());
        m_toolBar->addAction(a);
    };
    put(CmdFileOpen, QStyle::SP_DialogOpenButton, QStringLiteral("打开"));
    put(CmdFileSave, QStyle::SP_DialogSaveButton, QStringLiteral("保存"));
    put(CmdFilePrint, QStyle::SP_FileDialogDetailedView, QStringLiteral("打印"));
    m_toolBar->addSeparator();
    put(CmdStartPage, QStyle::SP_DirHomeIcon, QStringLiteral("首页"));
    put(CmdHistory, QStyle::SP_FileDialogListView, QStringLiteral("历史数据"));
    m_toolBar->addSeparator();
    put(CmdFullScreen, QStyle::SP_TitleBarMaxButton, QStringLiteral("全屏"));
    put(CmdAbout, QStyle::SP_MessageBoxInformation, QStringLiteral("关于"));
}

void CMainFrame::buildNavigationBar()
{
    // Made without a parent; adding it to the row layout in buildCentralArea makes it a child of
    // the central widget.
    m_navBar = new CColorDialogBar(CmdNavigationBar, CColorDialogBar::Side::Left, kNavigationBarWidth);
    m_navBar->setObjectName(QStringLiteral("bar172"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 18, 6, 8);
    layout->setSpacing(6);
    // Each button's id in the group is its command, so idClicked passes the command straight to
    // switchView.
    m_navButtons = new QButtonGroup(this);
    m_navButtons->setExclusive(true);
    const auto addButton = [&](int command, const QString& text) {
        auto* button = new CButtonEx(text, content);
        button->setObjectName(QStringLiteral("button%1").arg(command));
        // controlId is the key CColorDialogBar uses to find and colour a control.
        button->setProperty("controlId", command);
        button->setCheckable(true);
        // NoFocus keeps a click on the bar from taking the keyboard focus away from the view.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(28);
        m_navButtons->addButton(button, command);
        layout->addWidget(button);
    };
    // Adds a button for each table entry in the given group that has navigation text, in table
    // order.
    const auto addGroup = [&](ViewEntry::Navigation group) {
        for (const ViewEntry& v : viewTable()) {
            if (v.navigation == group && !v.navigationText.isEmpty())
                addButton(v.command, v.navigationText);
        }
    };
    // Views go at the top, links after a gap, and the way home at the bottom below the contact
    // text.
    addGroup(ViewEntry::Navigation::Views);
    layout->addSpacing(10);
    addGroup(ViewEntry::Navigation::Links);
    layout->addStretch();
    auto* contact = new QLabel(QStringLiteral("Sarvello\n彩票分析与缩水"), content);
    contact->setObjectName(QStringLiteral("contactText"));
    contact->setAlignment(Qt::AlignCenter);
    contact->setWordWrap(true);
    layout->addWidget(contact);
    layout->addSpacing(6);
    addGroup(ViewEntry::Navigation::Home);
    connect(m_navButtons, &QButtonGroup::idClicked, this, &CMainFrame::switchView);
    m_navBar->setContent(content);
    // Key -1 colours every static text red, here the contact label.
    m_navBar->setTextColor(CColorDialogBar::kAllStatics, QColor(255, 0, 0));
    // Keeps the "主菜单" check mark in step with the bar after each slide.
    connect(m_navBar, &CColorDialogBar::slid, this, [this] { updateCommandStates(); });
}

void CMainFrame::buildCentralArea()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The bar has to exist before it is added to the row.
    buildNavigationBar();
    row->addWidget(m_navBar);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_barArea = new QWidget(central);
    m_barLayout = new QVBoxLayout(m_barArea);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->setSpacing(0);
    column->addWidget(m_barArea);
    m_stack = new QStackedWidget(central);
    m_stack->setObjectName(QStringLiteral("viewStack"));
    m_startView = new CLSStartView(m_stack);
    m_stack->addWidget(m_startView);
    // Stretch 1 gives the view stack all the spare height below the bar area.
    column->addWidget(m_stack, 1);
    row->addLayout(column, 1);
    setCentralWidget(central);

    connect(m_startView, &CLSStartView::recentTypeChosen, this, [this](int index) { m_app.chooseRecentType(index); });
    connect(m_startView, &CLSStartView::openFileRequested, this, [this] { m_app.fileOpen(); });
    connect(m_startView, &CLSStartView::typeManagementRequested, this, &CMainFrame::manageTypes);
    // The frame can take this request through manageTypes, so the start page's button is enabled.
    m_startView->setTypeManagementAvailable(true);
}

void CMainFrame::rebuildTypeMenu()
{
    // The left-out count is brought up to date first, whether or not the catalogue is empty.
    showTypesLeftOut();
    m_typeMenu->clear();
    for (QAction* a : m_typeGroup->actions())
        m_typeGroup->removeAction(a);
    // With no types the menu holds one disabled "无" item named after kPlaceholderId.
    if (m_catalogue.empty()) {
        QAction* none = m_typeMenu->addAction(QStringLiteral("无"));
        none->setObjectName(QStringLiteral("action%1").arg(TypeCatalogue::kPlaceholderId));
        none->setEnabled(false);
        return;
    }
    for (const TypeCatalogue::Item& item : m_catalogue.items()) {
        // literalMenuText keeps an ampersand in a type name from being read as an accelerator.
        QAction* a = m_typeMenu->addAction(literalMenuText(item.name));
        a->setObjectName(QStringLiteral("action%1").arg(item.id));
        a->setProperty("commandId", item.id);
        a->setCheckable(true);
        // The check mark shows the catalogue's selected type.
        a->setChecked(item.id == m_catalogue.selectedId());
        m_typeGroup->addAction(a);
        // The id is captured per item; after the choice the marks are set from the catalogue
        // again, so if the selected id did not change, the mark goes back to the type that was
        // open.
        connect(a, &QAction::triggered, this, [this, id = item.id] {
            m_app.chooseType(id);
            // The mark follows the open type, not the click.
            markSelectedType();
        });
    }
}

void CMainFrame::showTypesLeftOut()
{
    const int leftOut = m_catalogue.leftOut();
    // The label is made only once some type is left out; after that it is kept, and the status bar
    // is hidden while the count is zero.
    if (leftOut == 0 && !m_leftOutLabel)
        return;
    if (!m_leftOutLabel) {
        m_leftOutLabel = new QLabel(this);
        m_leftOutLabel->setObjectName(QStringLiteral("typesLeftOut"));
        statusBar()->addWidget(m_leftOutLabel, 1);
    }
    m_leftOutLabel->setText(
        QStringLiteral("数据文件夹中另有 %1 个彩票类型没有列入“选择现有的彩票类型”：这个菜单最多列出 %2 个类型。")
            .arg(leftOut)
            .arg(TypeCatalogue::kMaxTypes));
    statusBar()->setVisible(leftOut > 0);
}

void CMainFrame::markSelectedType()
{
    // Each item is checked exactly when its commandId equals the selected id.
    for (QAction* a : m_typeGroup->actions())
        a->setChecked(a->property("commandId").toInt() == m_catalogue.selectedId());
}

void CMainFrame::rebuildRecentTypeMenu()
{
    m_recentTypeMenu->clear();
    // Read from the application each time, so the menu follows the list's current order.
    const QStringList names = m_app.recentTypes().entries();
    // With no names the menu holds only a disabled "无" item, as the loop below adds nothing.
    if (names.isEmpty()) {
        QAction* none = m_recentTypeMenu->addAction(QStringLiteral("无"));
        none->setObjectName(QStringLiteral("action%1").arg(CmdFirstRecentType));
        none->setEnabled(false);
    }
    for (int i = 0; i < names.size(); ++i) {
        // Items are numbered from 1, while object names count on from CmdFirstRecentType, starting
        // at offset 0.
        QAction* a = m_recentTypeMenu->addAction(RecentTypeList::menuText(i + 1, names.at(i)));
        a->setObjectName(QStringLiteral("action%1").arg(CmdFirstRecentType + i));
        connect(a, &QAction::triggered, this, [this, i] { m_app.chooseRecentType(i); });
    }
    // The start page's links are rebuilt from the same list, so both show the same order.
    m_startView->setRecentTypes(names);
}

void CMainFrame::rebuildRecentFileMenu()
{
    m_recentFileMenu->clear();
    const QStringList paths = m_app.recentFiles().entries();
    if (paths.isEmpty()) {
        QAction* none = m_recentFileMenu->addAction(QStringLiteral("无"));
        none->setEnabled(false);
    }
    // Each item is numbered from 1 and named CmdFirstRecentFile plus its index.
    for (int i = 0; i < paths.size(); ++i) {
        QAction* a = m_recentFileMenu->addAction(RecentFileList::menuText(i + 1, paths.at(i)));
        a->setObjectName(QStringLiteral("action%1").arg(CmdFirstRecentFile + i));
        connect(a, &QAction::triggered, this, [this, i] { m_app.chooseRecentFile(i); });
    }
}

void CMainFrame::updateCommandStates()
{
    const bool open = m_doc.typeOpen();
    for (const ViewEntry& v : viewTable()) {
        // A view is enabled only while a type is open and, if its entry has an available test,
        // only when that test accepts the type's flags; with no type open every view command is
        // disabled.
        const bool enabled = open && (!v.available || v.available(m_doc.typeContext().flags()));
        if (QAction* a = action(v.command))
            a->setEnabled(enabled);
        // The navigation bar's way home stays open; it is only shown while a type is.
        QAbstractButton* button = m_navButtons->button(v.command);
        // The start-page button is skipped, so it keeps whatever state it has.
        if (button && v.command != CmdStartPage)
            button->setEnabled(enabled);
    }
    action(CmdFileSave)->setEnabled(open);
    action(CmdFileSaveAs)->setEnabled(open);
    action(CmdProperties)->setEnabled(open);
    // The check mark follows the bar's size, not the last click, so a collapse done in code shows
    // too.
    action(CmdNavigationBar)->setChecked(m_navBar->isExpanded());
    action(CmdFullScreen)->setChecked(m_fullScreen);
    // For each of the three control bars, the active view's item for it is enabled only when the
    // bar exists and checked only when that bar is expanded.
    for (int i = 0; i < 3; ++i) {
        if (QAction* item = activeViewAction(CmdControlBar1 + i)) {
            CColorDialogBar* bar = controlBar(i);
            item->setEnabled(bar != nullptr);
            item->setChecked(bar && bar->isExpanded());
        }
    }
    for (int command : {int(CmdFilePrint), int(CmdAutoUpdate), int(CmdSelectAll), int(CmdInvertSelection),
             int(CmdZoomIn), int(CmdZoomOut)}) {
        QAction* target = activeViewAction(command);
        bool enabled = target != nullptr;
        // A view that binds the key itself handles it; a second binding would make the key ambiguous.
        if (target && command != CmdFilePrint && !target->shortcut().isEmpty())
            enabled = false;
        // A frame command is enabled only when the active view has an action for it; for example,
        // a view whose select-all action has Ctrl+A bound leaves the frame's Ctrl+A disabled,
        // while print is enabled whenever the view has a print action.
        action(command)->setEnabled(enabled);
    }
}

void CMainFrame::showAbout()
{
    // The version shown is the one set on the application object.
    prompt().message(
        QStringLiteral("Sarvello %1\n\n彩票数据管理、分析与缩水。").arg(QCoreApplication::applicationVersion()),
        Prompt::Icon::Information, QStringLiteral("关于 Sarvello"));
}

void CMainFrame::showGuide()
{
    // One guide window at a time: a second request brings the open one forward.
    if (!m_guide)
        m_guide = new GuideWindow(this);
    // show, raise and activate together bring an existing window to the front, even when it was
    // hidden or behind the frame.
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // canCloseType decides; an ignored event keeps the window and its type open.
    if (!canCloseType()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Each local file is opened in turn, in the drop's order; other URLs are skipped, and the drop
    // is accepted even when none was local.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            m_app.openDocumentFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}

} // namespace sarvello
