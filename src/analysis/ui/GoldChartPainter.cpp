/*
 * Draws the golden section chart over the trend chart's grid. setData keeps a view of the draws
 * and a pointer to the table, neither copied. layOut sizes the grid for the rows from firstRow on.
 * paint asks the table for each exposed row's column order: the row's own main numbers go on balls
 * in their columns, and every other column gets the number the order shows there. numberPixmap
 * renders each number once and caches it, and the header strip is painted last at the window's
 * top.
 */
#include "analysis/ui/GoldChartPainter.h"

#include "analysis/ui/TrendChartPainter.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace sarvello {

namespace {

constexpr int kCell = TrendLayout::kCell;
const QColor kGrid(200, 200, 200);

} // namespace

// firstRow is clamped to 0 through the draw count, so the row count handed to layOut is never
// negative.
void GoldChartPainter::setData(std::span<const NUMSTRUCT> draws, const GoldTable* table, int firstRow)
{
    m_draws = draws;
    m_table = table;
    m_firstRow = std::clamp(firstRow, 0, static_cast<int>(draws.size()));
}

// The grid has one row for each draw from firstRow on.
void GoldChartPainter::layOut(int width)
{
    m_layout = TrendLayout::compute(m_type, width, static_cast<int>(m_draws.size()) - m_firstRow);
}

const QPixmap& GoldChartPainter::numberPixmap(int number, bool ball) const
{
    // A number written in its cell, or on the main ball: drawn once, then copied.
    const int key = (ball ? 1 << 12 : 0) | (number & 0xFFF);
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return *it;
    // The ball form starts from the main ball picture, and the plain form from a transparent 16×16
    // pixmap; both centre the number in 16×16.
    QPixmap pixmap = ball ? TrendChartPainter::ballPixmap(TrendChartPainter::Ball::Main) : QPixmap(16, 16);
    if (!ball)
        pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = QGuiApplication::font();
    font.setPixelSize(ball ? 10 : 11);
    font.setBold(ball);
    p.setFont(font);
    p.setPen(ball ? QColor(255, 255, 0) : QColor(0, 0, 100));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(number));
    p.end();
    return *m_cache.insert(key, pixmap);
}

void GoldChartPainter::paint(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    painter.fillRect(exposed, Qt::white);
    const TrendLayout& l = m_layout;
    const ChartGrid grid = l.grid();
    const ChartGrid::Span rows = grid.rowsIn(exposed);
    // Without a table or exposed rows, only the header is drawn.
    if (!rows.isEmpty() && m_table) {
        const int top = grid.rowY(rows.first);
        const int bottom = grid.rowY(rows.end);
        const int right = l.x0 + l.totalWidth;
        painter.fillRect(QRect(l.x0, top, l.issueWidth, bottom - top), QColor(250, 250, 250));
        painter.setFont(QGuiApplication::font());
        // Columns are limited to the pool and to the layout's column count, whichever is smaller.
        const int pool = std::min(m_type.poolSize, l.columns);
        for (int r = rows.first; r < rows.end; ++r) {
            const int y = grid.rowY(r);
            const int row = m_firstRow + r;
            const bool next = r == l.nextRow();
            const QRect label(l.x0 + 16, y, l.x1 - l.x0 - 16, kCell - 1);
            if (next) {
                painter.fillRect(QRect(l.x0, y, l.issueWidth, kCell - 1), QColor(255, 255, 180));
                painter.setPen(QColor(255, 0, 0));
                painter.drawText(
                    label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("下一期"));
            } else {
                painter.setPen(Qt::black);
                painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString::number(m_draws[static_cast<std::size_t>(row)].issue));
            }
            const GoldTable::Row order = m_table->row(row, m_draws);
            // This records the columns already covered by a ball, so the plain number is not drawn
            // under it.
            std::vector<bool> drawn(static_cast<std::size_t>(std::max(pool, 0)), false);
            if (!next) {
                const NUMSTRUCT& draw = m_draws[static_cast<std::size_t>(row)];
                for (int i = 0; i < m_type.mainSlots(); ++i) {
                    const int v = draw.numbers[i];
                    // Values below numberBase are not placed in any column.
                    const int c = v >= m_type.numberBase ? order.columnOf(v, m_type.numberBase) : -1;
                    if (c >= 0 && c < pool) {
                        painter.drawPixmap(grid.columnX(c) + 1, y, numberPixmap(v, true));
                        drawn[static_cast<std::size_t>(c)] = true;
                    }
                }
            }
            for (int c = 0; c < pool; ++c) {
                if (!drawn[static_cast<std::size_t>(c)])
                    painter.drawPixmap(
                        grid.columnX(c) + 1, y, numberPixmap(order.shownAt(c, m_type.numberBase), false));
            }
            painter.setPen(kGrid);
            painter.drawLine(l.x0, y + kCell - 1, right, y + kCell - 1);
        }
        paintColumnLinesAndEdge(
            painter, grid, rows, right, kGrid, QRect(l.x0, TrendLayout::kTop, l.totalWidth, grid.height()));
    }
    // The header is painted last, so it covers any row scrolled under it.
    paintHeader(painter, exposed, window);
}

void GoldChartPainter::paintHeader(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    const TrendLayout& l = m_layout;
    const int y = window.top();
    // The title is written over the chart columns only when paintHeaderStrip returns true.
    const QRect chartColumn(l.x1, y, l.chartWidth, TrendLayout::kHeaderHeight);
    if (paintHeaderStrip(painter, exposed, QRect(l.x0, y, l.issueWidth, TrendLayout::kHeaderHeight), chartColumn))
        painter.drawText(chartColumn, Qt::AlignCenter, QStringLiteral("黄金分布图"));
}

} // namespace sarvello
