// The geometry every chart shares: rows and columns met by a rectangle, hit testing and scrolling.
#include "analysis/ChartGrid.h"

#include <gtest/gtest.h>

using namespace sarvello;

namespace {

// Cells 18 x 18 from (100, 15): ten columns, five rows.
const ChartGrid kGrid{100, 15, 18, 18, 10, 5};

TEST(ChartGrid, RowsAndColumnsMetByARectangle)
{
    struct Case {
        QRect area;
        ChartGrid::Span rows;
        ChartGrid::Span columns;
    };
    const Case cases[] = {
        {QRect(0, 0, 1000, 1000), {0, 5}, {0, 10}}, // everything
        {QRect(100, 15, 18, 18), {0, 1}, {0, 1}}, // exactly the first cell
        {QRect(117, 32, 2, 2), {0, 2}, {0, 2}}, // one pixel over each edge
        {QRect(0, 0, 100, 15), {0, 0}, {0, 0}}, // left of and above the grid
        {QRect(280, 105, 50, 50), {5, 5}, {10, 10}}, // right of and below it
        {QRect(136, 51, 40, 1), {2, 3}, {2, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kGrid.rowsIn(c.area), c.rows) << c.area.y();
        EXPECT_EQ(kGrid.columnsIn(c.area), c.columns) << c.area.x();
    }
    EXPECT_EQ(kGrid.cellRect(2, 3), QRect(136, 69, 18, 18));
    EXPECT_EQ(kGrid.contentSize(QSize(0, 16)), QSize(280, 121));
}

TEST(ChartGrid, HitTestingSkipsGridLines)
{
    struct Case {
        QPoint point;
        bool lineAtLeft;
        std::optional<ChartGrid::Cell> cell;
    };
    const Case cases[] = {
        {{101, 16}, true, ChartGrid::Cell{0, 0}}, {{100, 16}, true, std::nullopt}, // on the vertical line
        {{100, 16}, false, ChartGrid::Cell{0, 0}}, {{110, 32}, false, std::nullopt}, // on the row's bottom line
        {{110, 33}, false, ChartGrid::Cell{0, 1}}, {{279, 100}, false, ChartGrid::Cell{9, 4}}, // the last cell
        {{280, 100}, false, std::nullopt}, // right of the grid
        {{110, 105}, false, std::nullopt}, // below it
        {{99, 20}, false, std::nullopt}, // left of it
        {{110, 14}, false, std::nullopt}, // above it
    };
    for (const Case& c : cases)
        EXPECT_EQ(kGrid.cellAt(c.point, c.lineAtLeft), c.cell) << c.point.x() << ',' << c.point.y();
}

TEST(ChartGrid, ScrollOffsetsStayInsideTheChart)
{
    struct Case {
        QSize chart;
        QSize window;
        QPoint wanted;
        QPoint clamped;
        QPoint bottom;
    };
    const Case cases[] = {
        {{800, 5000}, {600, 400}, {50, 100}, {50, 100}, {50, 4600}},
        {{800, 5000}, {600, 400}, {-5, 9999}, {0, 4600}, {0, 4600}},
        {{500, 300}, {600, 400}, {10, 10}, {0, 0}, {0, 0}}, // the chart fits: no scrolling at all
    };
    for (const Case& c : cases) {
        ChartScroll scroll{c.chart, c.window, c.wanted};
        EXPECT_EQ(scroll.clamped(c.wanted), c.clamped);
        scroll.offset = scroll.clamped(c.wanted);
        EXPECT_EQ(scroll.bottom(), c.bottom);
        EXPECT_EQ(scroll.visible(), QRect(scroll.offset, c.window));
    }
}

} // namespace
