/*
 * Paints the trend chart through a QPainter. paint fills the exposed area white, draws the visible
 * rows, then draws the header strip last at the window's top, so the header covers rows scrolled
 * under it. Rows and columns come from the TrendLayout that layOut computes, so layOut has to run
 * again after the type or the draws change. Each row's balls come from trendBalls, either for a
 * stored draw or, in the last row, for the next-draw selection. Ball and omission pictures are
 * built on first use and kept in the mutable caches. Options, selection and omissions are held by
 * pointer and may be null, in which case defaults are used.
 */
#include "analysis/ui/TrendChartPainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace sarvello {

namespace {

constexpr int kCell = TrendLayout::kCell;
const QColor kGrid(200, 200, 200);

// Draws a shaded disc on a transparent 16 x 16 pixmap. The radial gradient is centred up and left
// of the middle and runs from a lighter to a darker shade, so the disc looks lit from the top
// left. The half-pixel inset keeps the antialiased edge inside the pixmap.
QPixmap makeBall(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(5.5, 5.0), 10.0);
    shade.setColorAt(0.0, colour.lighter(150));
    shade.setColorAt(1.0, colour.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
    return pixmap;
}

// Starts from the application font so the family follows the application. It sets a pixel size
// rather than a point size so the digits fit the 16-pixel ball whatever the screen's resolution.
QFont smallFont(int pixels, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// Each colour's picture is made once, on the first call, and then shared by every later call. Any
// enum value not matched by the switch falls through to the main ball.
const QPixmap& TrendChartPainter::ballPixmap(Ball ball)
{
    static const QPixmap main = makeBall(QColor(255, 140, 0));
    static const QPixmap special = makeBall(QColor(0, 170, 60));
    static const QPixmap separate = makeBall(QColor(30, 90, 230));
    switch (ball) {
    case Ball::Special:
        return special;
    case Ball::SeparateSpecial:
        return separate;
    case Ball::Main:
        break;
    }
    return main;
}

QColor TrendChartPainter::zoneColor(int zone)
{
    static const QColor colours[4]
        = {QColor(255, 255, 224), QColor(238, 255, 255), QColor(255, 240, 238), QColor(240, 238, 255)};
    // An out-of-range zone reuses the nearest end colour: zone 5 gets the colour of zone 3, and
    // zone -1 gets the colour of zone 0.
    return colours[std::clamp(zone, 0, 3)];
}

void TrendChartPainter::setDraws(std::span<const NUMSTRUCT> draws, int firstRow)
{
    m_draws = draws;
    // The start row is kept within [0, size]. With 100 draws and firstRow 120 it becomes 100,
    // which leaves only the next-draw row.
    m_firstRow = std::clamp(firstRow, 0, static_cast<int>(draws.size()));
}

void TrendChartPainter::layOut(int width)
{
    // The row count is the number of draws shown from m_firstRow on.
    m_layout = TrendLayout::compute(m_type, width, static_cast<int>(m_draws.size()) - m_firstRow);
}

const QPixmap& TrendChartPainter::numberedBall(Ball ball, int number) const
{
    // Digits are drawn when no options are set.
    const bool digits = !m_options || m_options->showDigits;
    // Packs the ball kind above bit 12, the digits flag at bit 11 and the number in the low 11
    // bits. For example, Special (1) with digits and number 7 gives 4096 + 2048 + 7 = 6151.
    const int key = (int(ball) << 12) | (digits ? 1 << 11 : 0) | (number & 0x7FF);
    auto it = m_ballCache.find(key);
    if (it != m_ballCache.end())
        return *it;
    // Painting on this pixmap detaches it from the shared static picture, so the plain ball stays
    // without digits.
    QPixmap pixmap = ballPixmap(ball);
    if (digits) {
        QPainter p(&pixmap);
        // Two-digit numbers use 10 px and single digits use 11 px, so the text fits within the
        // 16-pixel ball.
        p.setFont(smallFont(number >= 10 ? 10 : 11, true));
        p.setPen(QColor(255, 255, 0));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(number));
    }
    return *m_ballCache.insert(key, pixmap);
}

const QPixmap& TrendChartPainter::omissionFigure(int value) const
{
    auto it = m_omissionCache.find(value);
    if (it != m_omissionCache.end())
        return *it;
    // The figure is one pixel smaller than a cell, so it stays inside the grid lines.
    QPixmap pixmap(kCell - 1, kCell - 1);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(smallFont(value >= 100 ? 8 : 9, false));
    p.setPen(QColor(150, 150, 150));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(value));
    // Painting is ended before the pixmap is stored in the cache.
    p.end();
    return *m_omissionCache.insert(value, pixmap);
}

bool TrendChartPainter::isNumberColumn(int column) const
{
    // In positional layouts each block is poolSize + 1 columns wide and begins with a lead column.
    // With a pool of 10, columns 0, 11 and 22 are not number columns.
    if (m_type.positional)
        return column % (m_type.poolSize + 1) != 0;
    // When a separate special pool is shown instead of the main numbers, only the special pool's
    // columns hold numbers.
    const bool specialPool = m_type.separateSpecialPool && m_options && !m_options->showMain;
    return column < (specialPool ? m_type.special : m_type.poolSize);
}

void TrendChartPainter::paint(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    painter.fillRect(exposed, Qt::white);
    paintRows(painter, exposed);
    paintHeader(painter, exposed, window);
}

void TrendChartPainter::paintRows(QPainter& painter, const QRect& exposed) const
{
    const TrendLayout& l = m_layout;
    const ChartGrid grid = l.grid();
    // Only the rows that meet the exposed rectangle are drawn.
    const ChartGrid::Span rows = grid.rowsIn(exposed);
    if (rows.isEmpty())
        return;
    const int top = grid.rowY(rows.first);
    const int bottom = grid.rowY(rows.end);
    const int right = l.x0 + l.totalWidth;
    const TrendOptions options = m_options ? *m_options : TrendOptions{};

    // The issue column and the zones of every block.
    painter.fillRect(QRect(l.x0, top, l.issueWidth, bottom - top), QColor(250, 250, 250));
    // Positional types get one block per position. For example, 33 columns with a pool of 10 give
    // 3 blocks, each starting after its lead column. Other types have a single block starting at
    // column 0.
    const int blocks = m_type.positional ? l.columns / (m_type.poolSize + 1) : 1;
    for (int b = 0; b < blocks; ++b) {
        const int start = m_type.positional ? b * (m_type.poolSize + 1) + 1 : 0;
        if (options.zoneDisplay) {
            int column = start;
            for (int z = 0; z < 4; ++z) {
                // Each zone's width is clamped to [0, poolSize], and the zones are laid side by
                // side from the block's first number column.
                const int width = std::clamp(options.zones[static_cast<std::size_t>(z)], 0, m_type.poolSize);
                painter.fillRect(QRect(grid.columnX(column), top, width * kCell, bottom - top), zoneColor(z));
                column += width;
            }
        }
        if (m_type.positional) {
            // The block whose index equals mainCount is the special block. Its lead column gets
            // the light green, and every other block's lead column gets the darker green.
            const bool special = b == m_type.mainCount;
            painter.fillRect(QRect(grid.columnX(start - 1), top, kCell, bottom - top),
                special ? QColor(220, 255, 220) : QColor(120, 160, 100));
        }
    }

    const ChartGrid::Span columns = grid.columnsIn(exposed);
    const QFont labelFont = QGuiApplication::font();
    painter.setFont(labelFont);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int r = rows.first; r < rows.end; ++r) {
        const int y = grid.rowY(r);
        const bool next = r == l.nextRow();
        // The label starts 16 px right of the issue column's left edge.
        const QRect label(l.x0 + 16, y, l.x1 - l.x0 - 16, kCell - 1);
        NUMSTRUCT draw{};
        if (next) {
            painter.fillRect(QRect(l.x0, y, l.issueWidth, kCell - 1), QColor(255, 255, 180));
            painter.setPen(QColor(255, 0, 0));
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("下一期"));
            // Without a selection, the row is built from an empty NextDrawSelection.
            if (m_selection)
                draw = selectionDraw(*m_selection);
            else
                draw = selectionDraw(NextDrawSelection{});
        } else {
            // Row r of the chart is draw m_firstRow + r of the history.
            draw = m_draws[static_cast<std::size_t>(m_firstRow + r)];
            painter.setPen(Qt::black);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(draw.issue));
        }
        const std::vector<TrendBall> balls = trendBalls(m_type, options, draw);
        // Omissions are drawn only when the table has the layout's column count, so a table built
        // for different options is not read.
        if (options.showOmission && m_omissions && m_omissions->columns() == l.columns) {
            const int row = m_firstRow + r;
            for (int c = columns.first; c < columns.end; ++c) {
                // A figure goes only in a number column where this row has no ball.
                if (!isNumberColumn(c)
                    || std::any_of(balls.begin(), balls.end(), [c](const TrendBall& b) { return b.column == c; }))
                    continue;
                painter.drawPixmap(grid.columnX(c) + 1, y, omissionFigure(m_omissions->omission(row, c)));
            }
        }
        for (const TrendBall& ball : balls) {
            const Ball kind
                = !ball.special ? Ball::Main : (m_type.separateSpecialPool ? Ball::SeparateSpecial : Ball::Special);
            painter.drawPixmap(grid.columnX(ball.column) + 1, y, numberedBall(kind, ball.number));
        }
        painter.setPen(kGrid);
        // The row's bottom pixel line holds the horizontal grid line.
        painter.drawLine(l.x0, y + kCell - 1, right, y + kCell - 1);
    }
    // Column lines and the outer edge are drawn once, after all rows.
    paintColumnLinesAndEdge(
        painter, grid, rows, right, kGrid, QRect(l.x0, TrendLayout::kTop, l.totalWidth, grid.height()));
}

void TrendChartPainter::paintHeader(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    const TrendLayout& l = m_layout;
    // The header follows the window's top edge, so it stays in place while the chart scrolls.
    const int y = window.top();
    const QRect chartColumn(l.x1, y, l.chartWidth, TrendLayout::kHeaderHeight);
    // When the strip is not drawn, the titles are skipped too.
    if (!paintHeaderStrip(painter, exposed, QRect(l.x0, y, l.issueWidth, TrendLayout::kHeaderHeight), chartColumn))
        return;
    if (m_type.positional) {
        const int blocks = l.columns / (m_type.poolSize + 1);
        for (int b = 0; b < blocks; ++b) {
            // Each title skips its block's lead column. With a pool of 10 and b = 1, x = x1 +
            // 11·kCell + kCell.
            const int x = l.x1 + b * (m_type.poolSize + 1) * kCell + kCell;
            const QString title
                = b == m_type.mainCount ? QStringLiteral("特别号") : QStringLiteral("第%1位").arg(b + 1);
            painter.drawText(QRect(x, y, m_type.poolSize * kCell, TrendLayout::kHeaderHeight), Qt::AlignCenter, title);
        }
    } else {
        painter.drawText(chartColumn, Qt::AlignCenter, QStringLiteral("号码走势分布图"));
    }
}

} // namespace sarvello
