#pragma once

#include "analysis/CurveTrajectory.h"
#include "analysis/ui/ChartPainter.h"

#include <QColor>
#include <QPixmap>

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace sarvello {

// The options of the curve view, as its menu and bars set them.
struct CurveOptions {
    bool showMain = true; // "显示正选号"
    bool showSpecial = true; // "显示特别号"
    bool curveMode = true; // "曲线拟合", else "直线连接"
    std::array<bool, 10> visible{true, true, true, true, true, true, true, true, true, true};
    int zoom = 4;
};

// Draws the curve trajectories: the plot with one line per pool number, the scale fixed at the window's left, the
// issues below, and per position (and the special number) the curve or the straight segments through its samples,
// ending at the next-draw selection. While a trajectory is dragged the rest of the visible picture is kept and only
// that trajectory is drawn again.
class CurveChartPainter : public ChartPainter {
public:
    static constexpr int kNone = -2;

    void setType(const AnalysisType& type) { m_type = type; }
    const AnalysisType& type() const { return m_type; }
    void setOptions(const CurveOptions* options) { m_options = options; }

    // The samples of every trajectory (main positions, then the special number) and the issues of the sampled draws.
    void setData(std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection);
    // One trajectory built again after its end point moved.
    void updateTrajectory(int trajectory, std::span<const NUMSTRUCT> draws, const NextDrawSelection& selection);
    void layOut(int height);
    const CurveLayout& layout() const { return m_layout; }
    int sampleCount() const { return m_layout.sampleCount; }

    void setHighlighted(int trajectory) { m_highlighted = trajectory; }
    int highlighted() const { return m_highlighted; }
    // Starts a drag: keeps the picture of `window` without the trajectory; endDrag() drops it.
    void beginDrag(int trajectory, const QRect& window);
    void endDrag();
    int dragged() const { return m_dragged; }

    struct Hit {
        int trajectory;
        bool endPoint;
    };
    // The trajectory under a chart point: visible main positions from the last, then the special number.
    std::optional<Hit> hitTest(QPoint point) const;
    // The screen y of a trajectory at chart x (the curve, or the segments in line mode).
    int trajectoryY(int trajectory, int x) const;
    // The end point of a trajectory in chart coordinates.
    QPoint endPoint(int trajectory) const;
    bool trajectoryShown(int trajectory) const;

    QSize chartSize() const override;
    void paint(QPainter& painter, const QRect& exposed, const QRect& window) const override;

    static QColor positionColor(int position);

private:
    struct Trajectory {
        std::vector<double> samples;
        std::vector<std::complex<double>> transform;
    };
    const Trajectory* trajectory(int id) const;
    void paintBackground(QPainter& painter, const QRect& exposed, const QRect& window) const;
    void paintTrajectory(QPainter& painter, int id, const QRect& exposed) const;
    void paintTrajectories(QPainter& painter, const QRect& exposed, bool withDragged, bool othersToo) const;

    AnalysisType m_type;
    const CurveOptions* m_options = nullptr;
    CurveLayout m_layout;
    std::vector<Trajectory> m_main;
    std::optional<Trajectory> m_special;
    std::vector<uint64_t> m_issues;
    int m_highlighted = kNone;
    int m_dragged = kNone;
    QPixmap m_dragBackground;
    QRect m_dragWindow;
};

} // namespace sarvello
