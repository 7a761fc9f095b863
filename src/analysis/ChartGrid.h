#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace sarvello {

// The geometry of a chart made of equal rows and equal columns, in chart coordinates (the whole chart, 0,0 at its
// top left, before any scrolling). The chart views (trend, golden section, curve, probability) place their grids
// with it, and their painters, scrolling and clicks all ask it the same questions:
//
//   ChartGrid grid{.left = x1, .top = 15, .cellWidth = 18, .cellHeight = 18, .columns = 33, .rows = n + 1};
//   grid.rowsIn(exposed)   -> the rows a painter must draw for an exposed rectangle
//   grid.cellAt(click)     -> the cell under a click, none on a grid line or outside
//   grid.cellRect(c, r)    -> where a cell is, to repaint only it
//
// The last pixel row and column of each cell carry the grid line.
struct ChartGrid {
    int left = 0;
    int top = 0;
    int cellWidth = 18;
    int cellHeight = 18;
    int columns = 0;
    int rows = 0;

    struct Cell {
        int column;
        int row;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // A half-open range of rows or columns.
    struct Span {
        int first = 0;
        int end = 0;
        bool isEmpty() const { return end <= first; }
        int size() const { return end > first ? end - first : 0; }
        friend bool operator==(const Span&, const Span&) = default;
    };

    int width() const { return columns * cellWidth; }
    int height() const { return rows * cellHeight; }
    int right() const { return left + width(); }
    int bottom() const { return top + height(); }
    QRect rect() const { return QRect(left, top, width(), height()); }

    int columnX(int column) const { return left + column * cellWidth; }
    int rowY(int row) const { return top + row * cellHeight; }
    QRect cellRect(int column, int row) const { return QRect(columnX(column), rowY(row), cellWidth, cellHeight); }
    QRect rowRect(int row) const { return QRect(left, rowY(row), width(), cellHeight); }

    // The rows and columns that meet `area` (at least one pixel), clamped to the grid.
    Span rowsIn(const QRect& area) const { return spanOf(area.top(), area.bottom(), top, cellHeight, rows); }
    Span columnsIn(const QRect& area) const { return spanOf(area.left(), area.right(), left, cellWidth, columns); }

    // The cell at `point`: none outside the grid and none on a cell's last pixel row or, when
    // `firstColumnPixelIsLine`, on its first pixel column (where a vertical line from the grid's left edge falls).
    std::optional<Cell> cellAt(QPoint point, bool firstColumnPixelIsLine = false) const;

    // The size of a chart that holds this grid and `margin` more to the right and below.
    QSize contentSize(QSize margin = {}) const { return QSize(right() + margin.width(), bottom() + margin.height()); }

private:
    static Span spanOf(int from, int to, int origin, int step, int count);
};

// Where a scrolled window onto a chart stands: the chart's size, the window's size and the chart point at the
// window's top left. Scroll bars take their ranges from here and keep the offset inside the chart.
struct ChartScroll {
    QSize chart;
    QSize window;
    QPoint offset;

    int maxX() const { return chart.width() > window.width() ? chart.width() - window.width() : 0; }
    int maxY() const { return chart.height() > window.height() ? chart.height() - window.height() : 0; }
    // The offset moved inside 0 ... max on both axes.
    QPoint clamped(QPoint wanted) const;
    // The chart rectangle the window shows.
    QRect visible() const { return QRect(offset, window); }
    // The offset that brings the chart's bottom into the window (charts start where the newest draws are).
    QPoint bottom() const { return QPoint(offset.x() > maxX() ? maxX() : offset.x(), maxY()); }
};

} // namespace sarvello
