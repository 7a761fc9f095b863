#pragma once

#include "analysis/GoldenSection.h"
#include "analysis/TrendChart.h"
#include "analysis/ui/ChartPainter.h"

#include <QHash>
#include <QPixmap>

#include <span>

namespace sarvello {

// Draws the golden section chart: per row the pool ranked by the five draws before it and rotated by the shift,
// written as numbers, the row's own numbers on balls, the "下一期" row last; the trend chart's issue column, grid
// and header strip around it.
class GoldChartPainter : public ChartPainter {
public:
    void setType(const AnalysisType& type) { m_type = type; }
    const AnalysisType& type() const { return m_type; }
    // The draws and their weights; the chart shows them from `firstRow` on.
    void setData(std::span<const NUMSTRUCT> draws, const GoldTable* table, int firstRow = 0);
    void layOut(int width);
    const TrendLayout& layout() const { return m_layout; }
    int firstRow() const { return m_firstRow; }

    QSize chartSize() const override { return m_layout.chartSize(); }
    int fixedTop() const override { return TrendLayout::kHeaderHeight; }
    void paint(QPainter& painter, const QRect& exposed, const QRect& window) const override;

private:
    void paintHeader(QPainter& painter, const QRect& exposed, const QRect& window) const;
    const QPixmap& numberPixmap(int number, bool ball) const;

    AnalysisType m_type;
    std::span<const NUMSTRUCT> m_draws;
    const GoldTable* m_table = nullptr;
    int m_firstRow = 0;
    TrendLayout m_layout;
    mutable QHash<int, QPixmap> m_cache;
};

} // namespace sarvello
