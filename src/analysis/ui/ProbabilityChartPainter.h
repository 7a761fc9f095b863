#pragma once

#include "analysis/ProbabilityCounts.h"
#include "analysis/ui/ChartPainter.h"

namespace sarvello {

// Draws the probability chart as a list: one row per pool number, "号码", "出现次数" and one column per main
// position, each count as a bar scaled to the largest count of its column, the header fixed at the window's top.
class ProbabilityChartPainter : public ChartPainter {
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kNumberWidth = 80;
    static constexpr int kCountWidth = 160;

    void setType(const AnalysisType& type) { m_type = type; }
    void setCounts(const ProbabilityCounts* counts) { m_counts = counts; }
    // The row framed as the one under the mouse (-1: none).
    void setHovered(int row) { m_hovered = row; }
    int hovered() const { return m_hovered; }

    int columns() const { return 2 + m_type.mainSlots(); }
    int rows() const { return m_counts ? m_counts->rows() : 0; }
    int columnX(int column) const { return column == 0 ? 0 : kNumberWidth + (column - 1) * kCountWidth; }
    int columnWidth(int column) const { return column == 0 ? kNumberWidth : kCountWidth; }
    QRect rowRect(int row) const;
    // The row at chart point y, or -1.
    int rowAt(int y) const;
    // The width of the bar in a cell (0 without one).
    int barWidth(int row, int column) const;

    QSize chartSize() const override;
    int fixedTop() const override { return kHeaderHeight; }
    void paint(QPainter& painter, const QRect& exposed, const QRect& window) const override;

private:
    AnalysisType m_type;
    const ProbabilityCounts* m_counts = nullptr;
    int m_hovered = -1;
};

} // namespace sarvello
