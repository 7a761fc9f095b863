#pragma once

#include "analysis/TrendChart.h"
#include "analysis/ui/ChartView.h"
#include "analysis/ui/TrendChartPainter.h"
#include "shell/WorkView.h"

#include <QList>

#include <map>

class QAbstractButton;
class QMenu;

namespace sarvello {

// "走势分布" (F2): the draws as a grid of balls, one row per draw, and the "下一期" row where the user picks the
// next-draw selection by clicking.
class CLSPlotTrendView : public ChartView, public WorkView {
    Q_OBJECT

public:
    enum Command {
        CmdShowDigits = 1023,
        CmdShowSpecial = 1024,
        CmdShowMain = 1086,
        CmdShowSpecialPool = 1087,
        CmdZoneDisplay = 32983,
        CmdZoneSettings = 32984,
        CmdClearSelection = 1034,
        CmdRandomSelection = 32847,
        CmdAddToPurchaseList = 1038,
        CmdShowOmission = 32985,
        CmdSaveImage = 32986,
        CmdToggleBar = 22001,
    };

    CLSPlotTrendView(const ViewContext& context, QWidget* parent = nullptr);
    ~CLSPlotTrendView() override;

    QWidget* widget() override { return this; }
    QList<QMenu*> menus() const override { return {m_optionsMenu, m_viewMenu}; }
    QList<QWidget*> controlBars() const override { return {m_bar}; }
    void refreshView(int code) override;
    void scrollToNewest() override { scrollToChartBottom(); }

    // The menu item of a command, or null when the type has none; the bar's control of a command, or null.
    const TrendOptions& options() const { return m_options; }
    const TrendChartPainter& painter() const { return m_painter; }

    // The commands, as the menu and the bar give them.
    void clearSelection();
    void randomSelection();
    void addToPurchaseList();
    void editZones();
    // The whole chart as a PNG file (the last kMaxPictureRows draws of a longer history).
    void saveImage();

    static constexpr int kMaxPictureRows = 5000;

protected:
    void viewportResized(QSize size) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    void buildBar();
    void reload();
    void optionsChanged();
    void selectionEdited(const NextDrawSelection& selection);
    void syncControls();
    const NextDrawSelection& selection() const;

    CVornelDoc& m_doc;
    CMainFrame& m_frame;
    AnalysisType m_type;
    TrendOptions m_options;
    TrendChartPainter m_painter;
    OmissionTable m_omissions;
    QMenu* m_optionsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QWidget* m_bar = nullptr;
    bool m_autoCollapse = false;
    bool m_deactivated = false;
};

} // namespace sarvello
