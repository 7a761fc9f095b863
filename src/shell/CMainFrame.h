#pragma once

#include "core/TypeCatalogue.h"
#include "core/TypeProperties.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>

#include <map>

class QActionGroup;
class QButtonGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;
class QVBoxLayout;

namespace sarvello {

class CColorDialogBar;
class CLSManageView;
class CLSStartView;
class CVornelApp;
class CVornelDoc;
class WorkView;

// The main window: menu bar, toolbar, the navigation bar on the left and one working view at a time with the
// control bars of that view. Views are made on first use and kept until the type closes. The view table
// (shell/ViewTable.h) lists every view command once; the frame reaches the views only through WorkView.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    enum Command {
        CmdStartPage = 43000,
        CmdHistory = 43001,
        CmdTrend = 43002,
        CmdStatistics = 43003,
        CmdProbability = 43004,
        CmdGoldDiv = 43005,
        CmdFourier = 43006,
        CmdWheel = 43007,
        CmdSimpleReduction = 43008,
        CmdPurchaseList = 43010,
        CmdInfo = 43011,
        CmdColdPick = 43019,
        CmdFreeResources = 43020,
        CmdOnlineBetting = 43021,
        CmdLastView = 43028,
        CmdNavigationBar = 22000,
        CmdControlBar1 = 22001,
        CmdControlBar3 = 22003,
        CmdFirstRecentType = 20001,
        CmdNewType = 32822,
        CmdTypeManagement = 33100,
        CmdProperties = 32907,
        CmdFullScreen = 32977,
        CmdWheelSetting = 32898,
        CmdAutoUpdate = 32884,
        CmdSelectAll = 32971,
        CmdInvertSelection = 32972,
        CmdZoomIn = 1036,
        CmdZoomOut = 1037,
        CmdAbout = 57664,
        CmdGuide = 33011,
        CmdFileOpen = 57601,
        CmdFileSave = 57603,
        CmdFileSaveAs = 57604,
        CmdFilePrint = 57607,
        CmdFirstRecentFile = 57616,
        CmdExit = 57665,
    };
    static QString bannerText() { return QStringLiteral("Sarvello"); }

    CMainFrame(CVornelApp& app, CVornelDoc& doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CVornelApp& app() const { return m_app; }

    // The frame's action for a command id (menus, toolbar and keys), or null.
    QAction* action(int command) const;
    QStringList menuBarTitles() const;
    QMenu* typeMenu() const { return m_typeMenu; }
    QMenu* recentTypeMenu() const { return m_recentTypeMenu; }
    QMenu* recentFileMenu() const { return m_recentFileMenu; }
    QToolBar* toolBar() const { return m_toolBar; }
    CColorDialogBar* navigationBar() const { return m_navBar; }
    // The control bar of the active view for 22001 + index, or null.
    CColorDialogBar* controlBar(int index) const;

    TypeCatalogue& catalogue() { return m_catalogue; }
    // Rebuilds the type menu from the catalogue; the status bar tells how many types did not fit.
    void rebuildTypeMenu();
    // Puts the radio mark on the catalogue's selected type.
    void markSelectedType();
    void rebuildRecentTypeMenu();
    void rebuildRecentFileMenu();

    // Shows the view of a command of the view table; creates it on first use.
    void switchView(int command);
    int activeCommand() const { return m_activeCommand; }
    QWidget* activeView() const;
    QWidget* view(int command) const;
    // The view of a command, or null while it is not made.
    WorkView* workView(int command) const;
    CLSManageView* historyView() const;
    CLSStartView* startView() const { return m_startView; }

    // Closes the open type: start page, every working view gone, flags and shared selections reset.
    void closeType();
    // The questions before the open type may go: unsaved draws, then an unsaved purchase list.
    bool canCloseType();
    void setTypeTitle(const QString& typeName);

    void setRefreshCodeOfAllViews(int code);
    // The next-draw selection changed: refresh code 2 for every other view.
    void selectionChanged();
    int refreshCode(int command) const;

    void toggleBar(int command);
    void toggleFullScreen();
    bool isFullScreenMode() const { return m_fullScreen; }

    // Type management: a new type (Ctrl+N), the type list "彩票类型" and the open type's properties.
    void newType();
    void manageTypes();
    void showTypeProperties();
    // The open type takes the properties saved to its data file.
    void applyTypeProperties(const TypeFileEntry& entry);

    // Enables and marks every command for the current state.
    void updateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct ViewSlot {
        QPointer<QWidget> widget;
        WorkView* view = nullptr; // valid while `widget` lives
        QList<QPointer<CColorDialogBar>> bars;
        int refresh = 0;
    };

    QAction* addCommand(QMenu* menu, int command, const QString& text, const QKeySequence& key = {});
    void buildMenus();
    void buildFileMenu();
    void buildToolsMenu();
    void buildHelpMenu();
    void buildRoutedKeys();
    void buildToolBar();
    void buildNavigationBar();
    void buildCentralArea();

    static int slotOf(int command);
    QWidget* createView(int command);
    void adoptControlBars(int slot, WorkView* view);
    void mergeViewMenus(const QList<QMenu*>& menus);
    void activate(int slot);
    void markCommand(int command);
    void routeToActiveView(int command);
    QAction* activeViewAction(int command) const;
    void destroyViews();
    void showAbout();
    void showGuide();
    void showTypesLeftOut();

    CVornelApp& m_app;
    CVornelDoc& m_doc;
    TypeCatalogue m_catalogue;
    std::map<int, QAction*> m_actions;
    QActionGroup* m_viewGroup = nullptr;
    QActionGroup* m_typeGroup = nullptr;
    QButtonGroup* m_navButtons = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_typeMenu = nullptr;
    QMenu* m_recentTypeMenu = nullptr;
    QMenu* m_recentFileMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    CColorDialogBar* m_navBar = nullptr;
    QWidget* m_barArea = nullptr;
    QVBoxLayout* m_barLayout = nullptr;
    QStackedWidget* m_stack = nullptr;
    CLSStartView* m_startView = nullptr;
    QLabel* m_leftOutLabel = nullptr;
    QPointer<QWidget> m_guide;
    std::map<int, ViewSlot> m_views;
    QList<QPointer<QAction>> m_mergedMenus;
    int m_activeCommand = CmdStartPage;
    bool m_fullScreen = false;
    QByteArray m_savedGeometry;
    Qt::WindowStates m_savedState;
};

} // namespace sarvello
