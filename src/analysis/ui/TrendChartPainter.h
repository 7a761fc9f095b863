#pragma once

#include "analysis/TrendChart.h"
#include "analysis/ui/ChartPainter.h"

#include <QHash>
#include <QPixmap>

#include <span>

namespace sarvello {

// Draws the trend chart: the issue column, the zones, a ball for every drawn number, the "下一期" row with the
// next-draw selection, the omission figures when they are on, the grid and the header strip fixed at the window's
// top. The view, the picture export and `sarvello-cli trend` all draw through it.
class TrendChartPainter : public ChartPainter {
public:
    enum class Ball { Main, Special, SeparateSpecial };

    void setType(const AnalysisType& type) { m_type = type; }
    const AnalysisType& type() const { return m_type; }
    void setOptions(const TrendOptions* options) { m_options = options; }
    // The draws in history order; the chart shows them from `firstRow` on (the last rows for a picture of them).
    void setDraws(std::span<const NUMSTRUCT> draws, int firstRow = 0);
    void setSelection(const NextDrawSelection* selection) { m_selection = selection; }
    // Built over every draw; null when omissions are not shown.
    void setOmissions(const OmissionTable* omissions) { m_omissions = omissions; }

    // Lays the chart out for a window `width` pixels wide.
    void layOut(int width);
    const TrendLayout& layout() const { return m_layout; }
    int firstRow() const { return m_firstRow; }
    QRect nextRowRect() const { return m_layout.grid().rowRect(m_layout.nextRow()); }

    QSize chartSize() const override { return m_layout.chartSize(); }
    int fixedTop() const override { return TrendLayout::kHeaderHeight; }
    void paint(QPainter& painter, const QRect& exposed, const QRect& window) const override;

    // The 16 x 16 ball pictures, white made transparent: orange main, green special of the same pool, blue special
    // of a separate pool.
    static const QPixmap& ballPixmap(Ball ball);
    static QColor zoneColor(int zone);

private:
    void paintRows(QPainter& painter, const QRect& exposed) const;
    void paintHeader(QPainter& painter, const QRect& exposed, const QRect& window) const;
    const QPixmap& numberedBall(Ball ball, int number) const;
    const QPixmap& omissionFigure(int value) const;
    bool isNumberColumn(int column) const;

    AnalysisType m_type;
    const TrendOptions* m_options = nullptr;
    std::span<const NUMSTRUCT> m_draws;
    int m_firstRow = 0;
    const NextDrawSelection* m_selection = nullptr;
    const OmissionTable* m_omissions = nullptr;
    TrendLayout m_layout;
    mutable QHash<int, QPixmap> m_ballCache;
    mutable QHash<int, QPixmap> m_omissionCache;
};

} // namespace sarvello
