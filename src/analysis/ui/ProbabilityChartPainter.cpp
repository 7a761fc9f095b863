/*
 * Draws the probability list: one 18 px row per pool number under a 20 px header, an 80 px number
 * column, then 160 px columns for the total count and for each main position. Each count is drawn
 * as a bar scaled to the largest count of its column, with the number after it. The hovered row is
 * framed. rowRect, rowAt and barWidth give the same geometry to the mouse code, and the header is
 * painted last at the window's top.
 */
#include "analysis/ui/ProbabilityChartPainter.h"

#include "controls/ui/ListFonts.h"

#include <QPainter>

#include <algorithm>

namespace sarvello {

// Row 2 starts at y = 20 + 2 × 18 = 56.
QRect ProbabilityChartPainter::rowRect(int row) const
{
    return QRect(0, kHeaderHeight + row * kRowHeight, chartSize().width(), kRowHeight);
}

// y = 56 gives (56 - 20) / 18 = 2. Points in the header, or below the last row, give -1.
int ProbabilityChartPainter::rowAt(int y) const
{
    if (y < kHeaderHeight)
        return -1;
    const int row = (y - kHeaderHeight) / kRowHeight;
    return row < rows() ? row : -1;
}

// The width is the left edge of the column after the last one: with 6 main slots there are 8
// columns, and the width is 80 + 7 × 160 = 1200.
QSize ProbabilityChartPainter::chartSize() const
{
    return QSize(columnX(columns()), kHeaderHeight + rows() * kRowHeight);
}

// 32 px of each column is kept for the count text. Column 1 scales the total to the largest total;
// column c scales position c-2 to its own largest cell. With room 128, value 5 and largest 20, the
// bar is 32 px. Column 0 and columns out of range give 0.
int ProbabilityChartPainter::barWidth(int row, int column) const
{
    if (!m_counts || column < 1 || column >= columns())
        return 0;
    const int room = columnWidth(column) - 32;
    if (column == 1) {
        const int largest = m_counts->largestTotal();
        return largest > 0 ? room * m_counts->total(row) / largest : 0;
    }
    const int position = column - 2;
    const int largest = m_counts->largestInCell(position);
    const int value = m_counts->cell(row, position);
    return value > 0 && largest > 0 ? room * value / largest : 0;
}

void ProbabilityChartPainter::paint(QPainter& painter, const QRect& exposed, const QRect& window) const
{
    painter.fillRect(exposed, Qt::white);
    painter.setFont(fixedListFont());
    const QColor grid(210, 210, 210);
    const int width = chartSize().width();
    // Only the rows that meet the exposed area are painted.
    const int first = std::max(0, (exposed.top() - kHeaderHeight) / kRowHeight);
    const int end = std::min(rows(), (exposed.bottom() - kHeaderHeight) / kRowHeight + 1);
    // The largest counts are the same for every row: taken once.
    std::vector<int> largest(static_cast<std::size_t>(columns()), 0);
    if (m_counts) {
        largest[1] = m_counts->largestTotal();
        for (int c = 2; c < columns(); ++c)
            largest[static_cast<std::size_t>(c)] = m_counts->largestInCell(c - 2);
    }
    // rows() is 0 without counts, so the loop never reaches m_counts when it is null.
    for (int r = first; r < end; ++r) {
        const int y = kHeaderHeight + r * kRowHeight;
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QRect(4, y, kNumberWidth - 8, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QString::number(r + m_type.numberBase));
        for (int c = 1; c < columns(); ++c) {
            const int x = columnX(c);
            const int value = c == 1 ? m_counts->total(r) : m_counts->cell(r, c - 2);
            const int room = columnWidth(c) - 32;
            const int big = largest[static_cast<std::size_t>(c)];
            int bar = 0;
            if (c == 1)
                bar = big > 0 ? room * value / big : 0;
            else
                bar = value > 0 && big > 0 ? room * value / big : 0;
            if (bar > 0)
                painter.fillRect(
                    QRect(x + 1, y + 3, bar, kRowHeight - 6), c == 1 ? QColor(0, 150, 0) : QColor(200, 0, 200));
            painter.setPen(QColor(200, 0, 200));
            painter.drawText(QRect(x + 1 + bar + 8, y, columnWidth(c) - bar - 9, kRowHeight),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(value));
        }
        painter.setPen(grid);
        painter.drawLine(0, y + kRowHeight - 1, width, y + kRowHeight - 1);
        if (r == m_hovered) {
            painter.setPen(QPen(QColor(0, 255, 255), 1));
            painter.drawRect(QRect(2, y, width - 3, kRowHeight - 1));
        }
    }
    painter.setPen(grid);
    const int bottom = std::min(exposed.bottom(), chartSize().height() - 1);
    // There is one vertical line at the right edge of each column, stopped at the chart's bottom.
    for (int c = 1; c <= columns(); ++c)
        painter.drawLine(columnX(c) - 1, exposed.top(), columnX(c) - 1, bottom);

    // The header stays at the window's top.
    const int top = window.top();
    painter.fillRect(QRect(exposed.left(), top, exposed.width(), kHeaderHeight), QColor(240, 240, 240));
    painter.setPen(Qt::black);
    for (int c = 0; c < columns(); ++c) {
        const QRect cell(columnX(c), top, columnWidth(c), kHeaderHeight);
        const QString title = c == 0 ? QStringLiteral("号码")
            : c == 1                 ? QStringLiteral("出现次数")
                                     : QStringLiteral("第%1位").arg(c - 1);
        painter.setPen(Qt::black);
        painter.drawText(
            cell.adjusted(4, 0, -4, 0), (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, title);
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.drawLine(exposed.left(), top + kHeaderHeight - 1, exposed.right(), top + kHeaderHeight - 1);
}

} // namespace sarvello
