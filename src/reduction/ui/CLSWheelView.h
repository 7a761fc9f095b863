#pragma once

#include "reduction/NumberSet.h"
#include "shell/WorkView.h"

#include <QHash>
#include <QMenu>
#include <QScrollArea>

#include <memory>

class QAction;
class QPushButton;
class QSettings;
class QThread;
class QTimer;

namespace sarvello {

class CWheelViewFilterSheet;
class CWheelViewNumsetPanel;
class CWheelViewResultDlg;
class ReductionRun;

// "过滤缩水" (F6): the number-set panel at the top left, the filter sheet under it and the result panel on the right,
// with the commands that generate the candidates, filter them, step back and forward, and hand the result to the
// purchase list. Generation and filtering run on a worker thread; "停止" (or Esc) ends a run and leaves the last
// result exactly as it was.
class CLSWheelView : public QScrollArea, public WorkView {
    Q_OBJECT

public:
    // Command ids of the view's menu "选项(&O)" and of its control bar (dialog 214).
    enum Command {
        CmdGenerate = 32940,
        CmdFilter = 32941,
        CmdStepBack = 32942,
        CmdStepForward = 32943,
        CmdAddToPurchaseList = 32944,
        CmdExportScheme = 32945,
        CmdImportScheme = 32946,
        CmdToggleBar = 22001,
    };
    static constexpr int kBarId = 214;

    // `settings` keeps the numbers of the filter pages (section FilterSettings); null keeps nothing.
    CLSWheelView(const ViewContext& context, QSettings* settings, QWidget* parent = nullptr);
    ~CLSWheelView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu, m_viewMenu}; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    void refreshView(int code) override;

    QAction* action(Command command) const;
    QPushButton* barButton(Command command) const { return m_barButtons.value(int(command)); }
    CWheelViewNumsetPanel* numsetPanel() const { return m_panel; }
    CWheelViewFilterSheet* filterSheet() const { return m_sheet; }
    CWheelViewResultDlg* resultPanel() const { return m_result; }
    // The number set of the result shown; null before a generation. Not to be touched while a run is going.
    std::shared_ptr<const NumberSet> numberSet() const { return m_set; }

    void generate();
    // "过滤", or "停止" while a run is going.
    void filterOrStop();
    void filter();
    void stop();
    void stepBack();
    void stepForward();
    void addToPurchaseList();
    void exportScheme();
    void importScheme();

    bool isRunning() const { return m_run != nullptr; }
    // Tests run the work on the interface thread to compare.
    void setRunsOnWorker(bool on) { m_onWorker = on; }

    // Enables the commands for the state now.
    void updateCommands();

signals:
    // A generation or filter run ended (also when it was stopped).
    void runFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* makeAction(QMenu* menu, const QString& text, Command id, void (CLSWheelView::*slot)());
    void buildMenus();
    void buildBar();
    void layoutPanels();
    void startRun(std::unique_ptr<ReductionRun> run);
    void finishRun();
    void showProgress();
    void showSet();
    bool positional() const;

    CVornelDoc& m_doc;
    CMainFrame& m_frame;
    QWidget* m_canvas = nullptr;
    CWheelViewNumsetPanel* m_panel = nullptr;
    CWheelViewFilterSheet* m_sheet = nullptr;
    CWheelViewResultDlg* m_result = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QWidget* m_bar = nullptr;
    QHash<int, QPushButton*> m_barButtons;
    QList<QAction*> m_actions;
    std::shared_ptr<NumberSet> m_set;
    std::unique_ptr<ReductionRun> m_run;
    QThread* m_thread = nullptr;
    QTimer* m_progressTimer = nullptr;
    bool m_onWorker = true;
};

// Makes the view for the frame.
WorkView* createWheelView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
