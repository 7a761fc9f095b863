#pragma once

#include "purchase/PurchaseList.h"
#include "shell/WorkView.h"

#include <QAbstractScrollArea>
#include <QMenu>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;

namespace sarvello {

class CLockableHeader;
class PurchaseModel;

// The purchase list: one row per bet of the document's list, with the hits of the last prize check. The rows are
// painted straight from the list, so the view keeps nothing per bet. Its commands delete, filter, sort, check,
// save, load, print and show a bet in the analysis views.
class CLSPurchaseListView : public QAbstractScrollArea, public WorkView {
    Q_OBJECT

public:
    // Command ids of the menu "选项(&O)" (menu 197), its popup and the control bar.
    enum Command {
        CmdDelete = 32901,
        CmdClear = 32902,
        CmdFilterNumbers = 32903,
        CmdShowTrend = 32904,
        CmdShowStatistics = 32905,
        CmdShowFourier = 32906,
        CmdFilterBets = 32908,
        CmdPrizeCheck = 32909,
        CmdSave = 32910,
        CmdLoad = 32911,
        CmdExportPdf = 32912,
        CmdPrint = 57607,
        CmdToolBar = 59392,
        CmdNavigationBar = 22000,
        CmdToggleBar = 22001,
        CmdFullScreen = 32977,
    };
    static constexpr int kMenuId = 197;
    static constexpr int kBarId = 226;

    CLSPurchaseListView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSPurchaseListView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override;
    QList<QWidget*> controlBars() const override;
    void refreshView(int code) override;
    bool queryClose() override;

    PurchaseModel* model() const { return m_model; }
    CLockableHeader* header() const { return m_header; }
    QWidget* dialogBar() const { return m_bar; }
    QMenu* optionsMenu() const { return m_optionsMenu; }
    QAction* action(int command) const;

    // The focused (and selected) row, or -1.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    int rowHeight() const { return m_rowHeight; }
    int firstVisibleRow() const;
    int visibleRowCount() const;
    int pricePerBet() const { return m_price; }

    // Seams: how the prize check dialog runs (modal by default) and how printing shows its preview (the print
    // preview dialog by default); `paint` prints every page on the printer it is given.
    using DialogRunner = std::function<int(QDialog&)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    using PrintRunner = std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)>;
    void setPrintRunner(PrintRunner runner) { m_runPrint = std::move(runner); }

    // The commands.
    void deleteBet();
    void clearList();
    void filterDuplicateBets();
    void showInView(int viewCommand);
    void prizeCheck();
    bool save();
    void load();
    void print();
    void exportPdf();
    // Prints every page on `printer`; returns the page count.
    int printTo(QPrinter& printer) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* makeAction(QMenu* menu, const QString& text, int id, void (CLSPurchaseListView::*slot)());
    void buildMenus();
    void buildBar();
    void connectFrameItem(QAction* item, int frameCommand);
    // After the entries changed: rows, scroll range, totals and the sort mark.
    void listChanged();
    void updateTotals();
    void updateSortMark();
    void updateScrollBars();
    void updateColumnWidths();
    void updateHeaderGeometry();
    void priceEdited(const QString& text);
    void ensureRowVisible(int row);
    int rowAt(int y) const;
    QRect rowRect(int row) const;
    void setProgress(int done, int total);
    void endProgress();
    int runDialog(QDialog& dialog);
    QString lastDirectory() const;

    CVornelDoc& m_doc;
    CMainFrame& m_frame;
    PurchaseList& m_list;
    PurchaseModel* m_model;
    CLockableHeader* m_header;
    QMenu* m_optionsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_countLabel = nullptr;
    QLineEdit* m_priceEdit = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_drawLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    QList<QAction*> m_actions;
    DialogRunner m_runDialog;
    PrintRunner m_runPrint;
    QString m_directory;
    int m_current = -1;
    // The rows as last shown: the model reads the list itself, so this tells what changed since.
    int m_shownRows = 0;
    int m_rowHeight = 18;
    int m_price = 2;
    int m_columnsWidth = -1;
    int m_progressShown = -1;
};

// The view of the command "清单列表(&P)\tF8".
WorkView* createPurchaseListView(const ViewContext& context, QWidget* parent);

} // namespace sarvello
