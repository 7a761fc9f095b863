#pragma once

#include "analysis/DrawStatistics.h"
#include "analysis/ui/StatisticsPainter.h"
#include "shell/WorkView.h"

#include <QTableView>

class QAction;
class QComboBox;
class QMenu;

namespace sarvello {

class CBarBallListCtrl;
class StatisticsModel;

// "数值统计" (F3): a virtual list with one row of measures per draw and the "下一期" row for the next-draw
// selection, and under it the per-number summary over a window of recent draws.
class CLSStatisticsView : public QTableView, public WorkView {
    Q_OBJECT

public:
    enum Command { CmdIncludeSpecial = 32990, CmdSaveImage = 32991, CmdToggleBar = 22001 };

    CLSStatisticsView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSStatisticsView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu, m_viewMenu}; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    void refreshView(int code) override;
    void scrollToNewest() override;

    const StatisticsRows& rows() const { return m_rows; }
    const StatisticsPainter& cellPainter() const { return m_painter; }
    QAction* includeSpecialAction() const { return m_includeSpecial; }
    QComboBox* windowBox() const { return m_window; }
    CBarBallListCtrl* ballList() const { return m_ballList; }
    // The row under the mouse, framed in cyan; -1 for none.
    int hoverRow() const { return m_hoverRow; }

    void rebuild();
    void updateNextRow();
    void recount();
    // The whole list as a PNG file (the newest rows of a very long history).
    void saveImage();

    static constexpr int kMaxPictureRows = 5000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBar();
    void updateColumnWidths();

    CVornelDoc& m_doc;
    AnalysisType m_type;
    StatisticsRows m_rows;
    StatisticsPainter m_painter;
    StatisticsModel* m_model = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_includeSpecial = nullptr;
    QWidget* m_bar = nullptr;
    QComboBox* m_window = nullptr;
    CBarBallListCtrl* m_ballList = nullptr;
    int m_hoverRow = -1;
    int m_lastWidth = -1;
};

} // namespace sarvello
