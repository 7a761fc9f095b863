#pragma once

#include "core/Records.h"
#include "shell/WorkView.h"

#include <QTableView>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace sarvello {

class CNumDlg;
class HistoryModel;

// The history list: every draw of the open type, one row each, in the order of the issue texts. The draws belong to
// the model; the view adds, edits and deletes them through the draw entry dialog and runs the automatic update.
class CLSManageView : public QTableView, public WorkView {
    Q_OBJECT

public:
    // Command ids of the view's menu "选项(&O)" (menu 170), also sent by its popup and its bar.
    enum Command {
        CmdAddDraw = 32802,
        CmdEditDraw = 32803,
        CmdDeleteDraws = 32804,
        CmdSelectAll = 32971,
        CmdInvertSelection = 32972,
        CmdAutoUpdate = 32884,
        CmdToggleBar = 22001,
    };
    static constexpr int kMenuId = 170;
    static constexpr int kBarId = 154;

    explicit CLSManageView(HistoryModel* model, QWidget* parent = nullptr);

    HistoryModel* historyModel() const { return m_model; }

    QWidget* widget() override { return this; }
    // The menus merged into the frame's menu bar while the view is active: "选项(&O)" and "视图(&V)".
    QList<QMenu*> menus() const override { return {m_optionsMenu, m_viewMenu}; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    QMenu* optionsMenu() const { return m_optionsMenu; }
    // The dialog bar 154 with its buttons; created hidden, the frame shows it with the view.
    QWidget* dialogBar() const { return m_bar; }
    QAction* action(Command command) const;

    // Seams: how the entry dialog runs (modal by default) and where the automatic update gets its draws (the
    // update dialog in collect mode by default).
    using DialogRunner = std::function<int(CNumDlg&)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    using UpdateRunner = std::function<std::vector<NUMSTRUCT>()>;
    void setUpdateRunner(UpdateRunner runner) { m_runUpdate = std::move(runner); }

    void addDraw();
    void editDraw();
    void deleteDraws();
    void selectAll() override;
    void invertSelection();
    void autoUpdate();

    // Selects and focuses one row and scrolls it into view.
    void showRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QAction* makeAction(
        QMenu* menu, const QString& text, Command id, const QKeySequence& key, void (CLSManageView::*slot)());
    void buildBar();
    void updateColumnWidths();
    // The whole width of a row in viewport coordinates.
    QRect rowRect(int row) const;
    int runDialog(CNumDlg& dialog);

    HistoryModel* m_model;
    QMenu* m_optionsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QWidget* m_bar = nullptr;
    QList<QAction*> m_actions;
    DialogRunner m_runDialog;
    UpdateRunner m_runUpdate;
    int m_lastWidth = -1;
};

// The factory of the view table: the list of the document's draws.
WorkView* createHistoryView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
