/*
 * Draws the statistics table: one row per draw, taken from m_rows, then a "下一期" row, with the
 * header strip fixed at the window's top. columnWidths splits the view width among ten columns.
 * paint walks the exposed rows and calls paintCell for each cell, which draws by column kind: text
 * columns via cellText, proportional bars for the sum and the AC value, and split bars for the
 * odd/even, big/small and remainder ratios. Row r is placed at rowHeight × (r + 1), leaving the
 * first row's space for the header.
 */
#include "analysis/ui/StatisticsPainter.h"

#include <QPainter>

#include <algorithm>

namespace sarvello {

namespace {

const QColor kNextRow(255, 255, 180);
const QColor kGrey(247, 247, 247);

// A part of `whole` pixels for `count` of `of`, kept inside 0 ... whole for damaged records.
int share(int whole, int count, int of)
{
    if (of <= 0)
        return 0;
    return std::clamp(static_cast<int>(static_cast<long long>(whole) * count / of), 0, whole);
}

} // namespace

QStringList StatisticsPainter::headers(const AnalysisType& type)
{
    // The last two titles depend on whether the type is positional.
    return {QStringLiteral("期号"), QStringLiteral("奇数和"), QStringLiteral("总和"), QStringLiteral("平均值"),
        QStringLiteral("AC值"), QStringLiteral("奇偶比"), QStringLiteral("大小比"), QStringLiteral("除3余数"),
        type.positional ? QStringLiteral("与上期重号（位次）") : QStringLiteral("与上期重号"),
        type.positional ? QStringLiteral("同号（次数）") : QStringLiteral("连号")};
}

std::vector<int> StatisticsPainter::columnWidths(int width, int scrollBarWidth)
{
    // The three flexible columns share what is left after the reserved 468 px and the scroll bar,
    // with at least 160 px each. Width 1000 with a 17 px bar gives w = 171; width 800 gives 160.
    const int w = std::max(160, (width - scrollBarWidth - 468) / 3);
    return {80, 50, w + 20, 50, 120, 80, 80, 100, w - 20, w};
}

QString StatisticsPainter::cellText(int row, int column) const
{
    // Row drawCount is the next-draw row, which has only the "下一期" label.
    if (column == 0) {
        if (row == m_rows.drawCount())
            return QStringLiteral("下一期");
        const NUMSTRUCT* d = m_rows.draw(row);
        return d ? QString::number(d->issue) : QString();
    }
    const STATDATA* s = m_rows.row(row);
    if (!s)
        return {};
    // Only columns 1, 3, 8 and 9 carry text; the other columns are painted as bars and give an
    // empty string.
    switch (column) {
    case 1:
        return oddSumText(*s);
    case 3:
        return averageText(*s);
    case 8:
        return repeatsText(m_rows.type(), *s);
    case 9:
        return runsText(m_rows.type(), *s);
    default:
        return {};
    }
}

QString StatisticsPainter::toolTip(int row) const
{
    const NUMSTRUCT* d = m_rows.draw(row);
    if (!d)
        return {};
    QString tip;
    for (int i = 0; i < m_rows.type().mainSlots(); ++i)
        tip += QStringLiteral(" %1 ").arg(int(static_cast<int8_t>(d->numbers[i])));
    if (m_rows.type().hasSpecial()) {
        const int special = static_cast<int8_t>(d->specialNumber);
        // A negative special number is shown as "?".
        tip += QStringLiteral(" +") + (special < 0 ? QStringLiteral(" ?") : QStringLiteral(" %1").arg(special));
    }
    return tip;
}

void StatisticsPainter::paintCell(QPainter& p, const QRect& rect, int row, int column) const
{
    const bool next = row == m_rows.drawCount();
    const STATDATA* s = m_rows.row(row);
    const QColor plain = next ? kNextRow : Qt::white;
    // save and restore keep this cell's font and pen from leaking into the next cell.
    p.save();
    p.setFont(m_font);
    auto text = [&](const QRect& r, const QString& t, const QColor& colour, int flags) {
        p.setPen(colour);
        p.drawText(r, flags | Qt::AlignVCenter | Qt::TextSingleLine, t);
    };
    // Without statistics, k is 0, so the odd/even split of that row has nothing to count.
    const int k = s ? s->numberCount : 0;
    switch (column) {
    case 0:
        p.fillRect(rect, next ? kNextRow : kGrey);
        text(rect.adjusted(4, 0, -2, 0), cellText(row, 0), next ? QColor(255, 0, 0) : Qt::black, Qt::AlignLeft);
        break;
    case 1:
        p.fillRect(rect, plain);
        text(rect.adjusted(2, 0, -2, 0), cellText(row, 1), QColor(200, 0, 200), Qt::AlignRight);
        break;
    case 2:
    case 4: {
        p.fillRect(rect, plain);
        if (!s)
            break;
        const int bar = rect.width() - 32;
        int x = rect.left();
        int value = s->total;
        if (column == 2) {
            // The odd sum (magenta) and the rest (red) are both scaled to the largest total; the
            // rest is limited to what remains of the bar. With bar 128, maxTotal 200, total 100
            // and oddSum 40, the odd part is 25 px and the rest 38 px.
            const int odd = share(bar, s->oddSum, m_rows.maxTotal());
            const int rest = std::min(bar - odd, share(bar, s->total - s->oddSum, m_rows.maxTotal()));
            p.fillRect(QRect(x, rect.top(), odd, rect.height()), QColor(255, 0, 255));
            p.fillRect(QRect(x + odd, rect.top(), rest, rect.height()), QColor(255, 0, 0));
            x += odd + rest;
        } else {
            // The AC bar is scaled to the largest AC value for this type and number count; when
            // that is 0, neither a bar nor the number is drawn.
            const int most = acBarMaximum(m_rows.type(), k);
            if (most == 0)
                break;
            const int width = share(bar, s->acValue, most);
            p.fillRect(QRect(x, rect.top(), width, rect.height()), QColor(0, 150, 0));
            x += width;
            value = s->acValue;
        }
        text(QRect(x + 8, rect.top(), rect.right() - x - 7, rect.height()), QString::number(value), Qt::black,
            Qt::AlignLeft);
        break;
    }
    case 3:
        p.fillRect(rect, next ? kNextRow : kGrey);
        text(rect, cellText(row, 3), Qt::black, Qt::AlignHCenter);
        break;
    case 5:
    case 6:
    case 7: {
        p.fillRect(rect, plain);
        if (!s)
            break;
        const QRect r = rect.adjusted(1, 0, -1, 0);
        std::vector<std::pair<int, QColor>> parts;
        if (column == 5) {
            parts = {{s->oddCount, QColor(255, 0, 0)}, {k - s->oddCount, QColor(0, 0, 255)}};
        } else if (column == 6) {
            // The big/small split is left empty when both counts are zero.
            if (s->bigCount + s->smallCount <= 0)
                break;
            parts = {{s->bigCount, QColor(240, 150, 20)}, {s->smallCount, QColor(120, 20, 180)}};
        } else {
            parts = {{s->remainderCount[0], QColor(0, 110, 80)}, {s->remainderCount[1], QColor(40, 160, 140)},
                {s->remainderCount[2], QColor(80, 240, 200)}};
        }
        int of = 0;
        for (const auto& part : parts)
            of += part.first;
        int x = r.left();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The last part takes the rest of the cell.
            const int width = i + 1 == parts.size() ? r.right() + 1 - x : share(r.width(), parts[i].first, of);
            const QRect piece(x, r.top(), std::max(0, width), r.height());
            p.fillRect(piece, parts[i].second);
            // A count is written only on a piece that has some width.
            if (piece.width() > 0)
                text(piece, QString::number(parts[i].first), Qt::white, Qt::AlignHCenter);
            x += width;
        }
        break;
    }
    default:
        p.fillRect(rect, plain);
        text(rect.adjusted(2, 0, -2, 0), cellText(row, column), Qt::black, Qt::AlignLeft);
        break;
    }
    p.restore();
}

QSize StatisticsPainter::chartSize() const
{
    int width = 0;
    for (int w : m_widths)
        width += w;
    // The height covers the header row, one row per draw and the next-draw row.
    return QSize(width, m_rowHeight * (m_rows.drawCount() + 2));
}

void StatisticsPainter::paint(QPainter& p, const QRect& exposed, const QRect& window) const
{
    p.fillRect(exposed, Qt::white);
    const int rows = m_rows.drawCount() + 1;
    // The header takes the first row's space, so exposed y is shifted by one row: top 100 with
    // rowHeight 20 gives first row 4, at y 100.
    const int first = std::max(0, (exposed.top() - m_rowHeight) / m_rowHeight);
    const int end = std::min(rows, (exposed.bottom() - m_rowHeight) / m_rowHeight + 1);
    const QColor grid(208, 208, 208);
    for (int r = first; r < end; ++r) {
        const int y = m_rowHeight * (r + 1);
        int x = 0;
        for (int c = 0; c < kColumns && c < int(m_widths.size()); ++c) {
            // Each cell is 1 px narrower and shorter than its slot; the grid lines fill that
            // pixel.
            const QRect cell(x, y, m_widths[std::size_t(c)] - 1, m_rowHeight - 1);
            paintCell(p, cell, r, c);
            p.setPen(grid);
            p.drawLine(cell.right() + 1, y, cell.right() + 1, y + m_rowHeight - 1);
            p.drawLine(x, y + m_rowHeight - 1, cell.right() + 1, y + m_rowHeight - 1);
            x += m_widths[std::size_t(c)];
        }
    }
    // The header at the window's top.
    const QRect strip(exposed.left(), window.top(), exposed.width(), m_rowHeight);
    // The strip spans the exposed width at the window's top, and is drawn only when that top falls
    // inside the exposed area.
    if (!strip.intersects(exposed))
        return;
    p.fillRect(strip, QColor(240, 240, 240));
    p.setFont(m_font);
    int x = 0;
    for (int c = 0; c < kColumns && c < int(m_widths.size()); ++c) {
        const QRect cell(x, window.top(), m_widths[std::size_t(c)], m_rowHeight);
        p.setPen(QColor(160, 160, 160));
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.setPen(Qt::black);
        // Column 0 and columns 8 and up are left-aligned, the same as their cell text; the rest
        // are centred.
        p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (c == 0 || c >= 8 ? Qt::AlignLeft : Qt::AlignHCenter),
            c < m_headers.size() ? m_headers[c] : QString());
        x += cell.width();
    }
}

} // namespace sarvello
