/*
 * Declares the curve-trajectory work view, which is both a ChartView that draws through its own
 * CurveChartPainter and a WorkView the shell places. The shell receives one options menu and two
 * control bars, a bottom one and a side one. CurveOptions holds the display choices, and zooming,
 * the curve or line mode and the two pools are driven by the Command ids. The press, move and
 * release overrides carry the drag of a trajectory's end point.
 */
#pragma once

#include "analysis/ui/ChartView.h"
#include "analysis/ui/CurveChartPainter.h"
#include "shell/WorkView.h"

#include <QList>

#include <map>

class QAbstractButton;
class QMenu;

namespace sarvello {

// "曲线轨迹" (F5): per position the values of the recent draws as a trajectory ending in the next-draw selection;
// dragging a trajectory's end point up or down changes the selection.
class CLSFourierView : public ChartView, public WorkView {
    Q_OBJECT

public:
    // Command ids the menus and bars carry; several repeat ids of other views, such as
    // CmdSaveImage 32986 and CmdAddToPurchaseList 1038.
    enum Command {
        CmdSelectAll = 1034,
        CmdInvert = 32865,
        CmdFirstPosition = 23001,
        CmdShowMain = 1024,
        CmdShowSpecial = 1023,
        CmdZoomIn = 1036,
        CmdZoomOut = 1037,
        CmdCurveMode = 1053,
        CmdLineMode = 32890,
        CmdAddToPurchaseList = 1038,
        CmdSaveImage = 32986,
    };

    CLSFourierView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSFourierView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu}; }
    // Both bars are null until buildBars has run.
    QList<QWidget*> controlBars() const override { return {m_bottomBar, m_sideBar}; }
    void refreshView(int code) override;
    void scrollToNewest() override;

    const CurveOptions& options() const { return m_options; }
    const CurveChartPainter& painter() const { return m_painter; }

    void zoomIn();
    void zoomOut();
    void setCurveMode(bool curve);
    void addToPurchaseList();
    void saveImage();

protected:
    void viewportResized(QSize size) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildMenus();
    void buildBars();
    void reload();
    void optionsChanged();
    // Applies a zoom level together with the horizontal scroll position to restore.
    void setZoom(int zoom, int scrollX);
    void syncControls();
    bool selectionComplete() const;

    // A reference: the document must outlive the view.
    CVornelDoc& m_doc;
    CMainFrame& m_frame;
    AnalysisType m_type;
    CurveOptions m_options;
    CurveChartPainter m_painter;
    QMenu* m_optionsMenu = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_sideBar = nullptr;
};

} // namespace sarvello
