/*
 * Shared drawing services for every chart, all built on the chart's own paint(). paintArea() maps
 * any chart rectangle to the painter's origin. renderImage() and savePng() use it to make a
 * picture and a PNG file. print() repeats paint() page by page at a scale fitted to the page. The
 * two static helpers draw the grid lines, the etched edge and the raised header strip that several
 * charts have in common.
 */
#include "analysis/ui/ChartPainter.h"

#include "core/SafeSave.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace sarvello {

void ChartPainter::paintArea(QPainter& painter, const QRect& area) const
{
    painter.save();
    // The clip is set before the translation, so it is in destination coordinates. For area (100,
    // 50, 200, 80), chart point (100, 50) lands at (0, 0) and only 200×80 pixels are touched.
    painter.setClipRect(QRect(QPoint(), area.size()), Qt::IntersectClip);
    painter.translate(-area.topLeft());
    paint(painter, area, area);
    painter.restore();
}

QImage ChartPainter::renderImage(QRect area) const
{
    if (area.isEmpty())
        area = QRect(QPoint(), chartSize());
    QImage image(area.size(), QImage::Format_RGB32);
    // A null image here means the pixels could not be allocated, typically for a very large chart;
    // savePng reports that case as too large.
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    paintArea(painter, area);
    return image;
}

bool ChartPainter::savePng(const QString& path, QRect area, QString* error) const
{
    const QImage image = renderImage(area);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("图片太大，无法生成。");
        return false;
    }
    QByteArray bytes;
    // The PNG is encoded into memory first, so saveFile receives the complete bytes in one piece.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Charts are large flat areas: the fastest compression packs them almost as well as the default.
    writer.setCompression(1);
    if (!writer.write(image)) {
        if (error)
            *error = QStringLiteral("图片无法生成。");
        return false;
    }
    // Written aside and checked byte for byte; the old file stays until the new one is complete.
    const SaveResult saved = saveFile(path, bytes);
    if (!saved && error)
        *error = QStringLiteral("图片无法保存。\n") + saveFailureDetail(path, saved);
    return bool(saved);
}

void ChartPainter::print(QPrinter& printer) const
{
    const QSize size = chartSize();
    if (size.isEmpty())
        return;
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // This fits the chart to the page width, but never larger than its 96-dpi screen size. For
    // example, a 1200-dpi printer with a 9600-pixel-wide page and an 800-pixel chart gives min(12,
    // 12.5) = 12.
    const double scale = std::min(1.0 * page.width() / size.width(), printer.resolution() / 96.0);
    // The page height is in chart pixels. It is at least fixedTop()+1, so the step below is never
    // zero and the loop always advances.
    const int pageHeight = std::max(fixedTop() + 1, int(std::floor(page.height() / scale)));
    // Each page shows the fixed strip over its top, so the next page starts where the strip hid the chart.
    const int step = pageHeight - fixedTop();
    const QRect chart(QPoint(), size);
    // The first page always prints, even for a chart shorter than the fixed strip. For a height of
    // 1000, a fixedTop of 40 and a pageHeight of 400 (step 360), the tops are 0, 360 and 720;
    // 1080+40 reaches the end.
    for (int top = 0; top == 0 || top + fixedTop() < size.height(); top += step) {
        if (top > 0)
            printer.newPage();
        const QRect window(0, top, size.width(), pageHeight);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -top);
        painter.setClipRect(window);
        // The window can run past the chart's bottom on the last page; exposed is cut to the
        // chart, while the fixed strip still goes at window.top().
        paint(painter, window.intersected(chart), window);
        painter.restore();
    }
}

void ChartPainter::paintColumnLinesAndEdge(QPainter& painter, const ChartGrid& grid, ChartGrid::Span rows, int right,
    const QColor& lineColour, const QRect& chart)
{
    painter.setPen(lineColour);
    const int top = grid.rowY(rows.first);
    const int bottom = grid.rowY(rows.end);
    for (int x = grid.left; x < right; x += grid.cellWidth)
        painter.drawLine(x, top, x, bottom - 1);
    painter.setPen(QColor(160, 160, 160));
    // The rectangle is shrunk by one because a one-pixel pen's outline covers one pixel past the
    // rectangle's right and bottom.
    painter.drawRect(chart.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(chart.adjusted(1, 1, 0, 0));
}

bool ChartPainter::paintHeaderStrip(
    QPainter& painter, const QRect& exposed, const QRect& issueColumn, const QRect& chartColumn)
{
    // The strip takes its height from the issue column and its width from the exposed area, so a
    // horizontally scrolled view still fills the whole width it repaints.
    const QRect strip(exposed.left(), issueColumn.top(), exposed.width(), issueColumn.height());
    if (!strip.intersects(exposed))
        return false;
    painter.fillRect(strip, QColor(220, 220, 220));
    // White on the top and left edges and grey on the bottom and right edges make each column look
    // raised.
    for (const QRect& r : {issueColumn, chartColumn}) {
        painter.setPen(Qt::white);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    painter.setFont(QGuiApplication::font());
    painter.setPen(Qt::black);
    painter.drawText(issueColumn.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("期号"));
    painter.setPen(QColor(0, 160, 255));
    return true;
}

} // namespace sarvello
