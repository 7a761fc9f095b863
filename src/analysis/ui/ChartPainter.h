#pragma once

#include "analysis/ChartGrid.h"

#include <QRect>
#include <QSize>
#include <QString>

class QColor;
class QImage;
class QPainter;
class QPrinter;

namespace sarvello {

// Draws a chart, or any rectangle of it, into a QPainter: the screen through ChartView's buffer, a QImage, a printer
// or a PDF all get the same pixels. A chart derives from it and implements chartSize() and paint(); the rest is
// shared.
//
// Coordinates are chart coordinates: (0, 0) is the chart's top left before any scrolling. paint() gets the painter
// already translated so that it draws at chart coordinates, the `exposed` rectangle that it must cover completely
// (the painter is clipped to it) and the `window`, the part of the chart the reader sees (the visible part on the
// screen, a page when printing, the whole picture for an image). Strips that stay in place while the chart
// scrolls, such as a header, are drawn at window.top(); their height is fixedTop() so that a scrolling view knows
// to redraw them.
//
//   class MyChart : public ChartPainter {
//       QSize chartSize() const override { return {grid.right(), grid.bottom()}; }
//       void paint(QPainter& p, const QRect& exposed, const QRect& window) const override
//       {
//           p.fillRect(exposed, Qt::white);
//           const ChartGrid::Span rows = grid.rowsIn(exposed);   // only the rows met
//           ...
//       }
//   };
//   chart.renderImage(QRect(QPoint(), chart.chartSize())).save(...);
class ChartPainter {
public:
    virtual ~ChartPainter() = default;

    virtual QSize chartSize() const = 0;
    virtual void paint(QPainter& painter, const QRect& exposed, const QRect& window) const = 0;
    // The height of the strip at the window's top that does not scroll.
    virtual int fixedTop() const { return 0; }

    // Paints `area` of the chart into `painter` at the painter's origin, clipped to it, as seen through `area`.
    void paintArea(QPainter& painter, const QRect& area) const;
    // A picture of `area` (the whole chart by default).
    QImage renderImage(QRect area = {}) const;
    // Writes renderImage(area) as a PNG file; the old file stays until the new one is complete. False with
    // `error` set when it cannot.
    bool savePng(const QString& path, QRect area, QString* error) const;
    // Prints the whole chart scaled to the page width, as many pages as its height needs; the fixed strip starts
    // every page.
    void print(QPrinter& printer) const;

protected:
    // The column lines of `grid` from its left edge up to `right` (exclusive) over the rows `rows`, in `lineColour`;
    // then the etched edge around `chart`, a grey line on its outer pixels and a white one inside.
    static void paintColumnLinesAndEdge(QPainter& painter, const ChartGrid& grid, ChartGrid::Span rows, int right,
        const QColor& lineColour, const QRect& chart);
    // The fixed header strip of a chart with an issue column and a chart column, as high as they are and at their
    // top: grey over the exposed width, both columns raised and the issue column titled "期号". False, with nothing
    // drawn, when the strip is not in `exposed`; otherwise the pen is left in the colour of the chart column's titles.
    static bool paintHeaderStrip(
        QPainter& painter, const QRect& exposed, const QRect& issueColumn, const QRect& chartColumn);
};

} // namespace sarvello
