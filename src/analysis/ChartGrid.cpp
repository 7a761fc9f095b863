/*
 * Implements the hit tests of ChartGrid and the clamping of ChartScroll. Both work in chart
 * coordinates. floorDiv rounds toward minus infinity, so points left of or above the grid fall
 * into negative cells. spanOf then clamps those cells into the grid instead of letting them land
 * in cell 0.
 */
#include "analysis/ChartGrid.h"

#include <algorithm>

namespace sarvello {

namespace {

// Floor division, also for points left of or above the grid.
int floorDiv(int a, int b)
{
    // Plain integer division would give 0 for -1 / 18. This gives -((1 + 17) / 18) = -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// `to` is inclusive, as QRect::bottom() and right() are, so adding one makes the end half-open.
// For example, with from 20, to 40, origin 15 and step 18, first is 5 / 18 = 0 and last is 25 / 18
// + 1 = 2, giving rows 0 and 1. An empty or inverted range, or a zero step or count, gives an
// empty span.
ChartGrid::Span ChartGrid::spanOf(int from, int to, int origin, int step, int count)
{
    if (step <= 0 || count <= 0 || to < from)
        return {};
    const int first = std::clamp(floorDiv(from - origin, step), 0, count);
    const int last = std::clamp(floorDiv(to - origin, step) + 1, 0, count);
    return {first, std::max(first, last)};
}

std::optional<ChartGrid::Cell> ChartGrid::cellAt(QPoint point, bool firstColumnPixelIsLine) const
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return std::nullopt;
    const int dx = point.x() - left;
    const int dy = point.y() - top;
    if (dx < 0 || dy < 0 || dx >= width() || dy >= height())
        return std::nullopt;
    // The last pixel row of each cell is the grid line, so a click there selects no cell.
    if (dy % cellHeight == cellHeight - 1)
        return std::nullopt;
    if (firstColumnPixelIsLine && dx % cellWidth == 0)
        return std::nullopt;
    return Cell{dx / cellWidth, dy / cellHeight};
}

QPoint ChartScroll::clamped(QPoint wanted) const
{
    // When the chart is smaller than the window, the maximum is 0 and the offset is pinned to 0.
    return QPoint(std::clamp(wanted.x(), 0, maxX()), std::clamp(wanted.y(), 0, maxY()));
}

} // namespace sarvello
