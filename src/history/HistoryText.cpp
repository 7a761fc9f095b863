/*
 * Derives what the history list shows in each column from a draw and the open type: captions,
 * alignment, colours, cell texts and widths. Cell texts show a dash for the fields a draw's
 * present bits mark as missing. The two prize columns rename their tiers when topTierIsGrandPrize
 * holds. The functions keep no state, and the model calls them for each cell it is asked for.
 */
#include "history/HistoryText.h"

#include <algorithm>

namespace sarvello {

bool topTierIsGrandPrize(const TYPESTRUCT& type, const KindFlags& flags)
{
    // This holds for a type with a special number whose kind flags give it no separate pool.
    return type.special != 0 && flags.separateSpecialPool == 0;
}

QString historyColumnCaption(int column, const TYPESTRUCT& type, const KindFlags& flags)
{
    const bool grand = topTierIsGrandPrize(type, flags);
    switch (column) {
    case ColIssue:
        return QStringLiteral("期号");
    case ColMainNumbers:
        return mainNumbersCaption(type.kind);
    case ColSpecialNumber:
        return specialNumberCaption(type.kind);
    case ColSales:
        return QStringLiteral("销售额");
    case ColTopPrizeCount:
        // When the top tier is the grand prize, each tier's name moves one step up the ranking.
        return grand ? QStringLiteral("特等奖") : QStringLiteral("一等奖");
    case ColTopPrizeAmount:
        return grand ? QStringLiteral("特等奖金") : QStringLiteral("一等奖金");
    case ColSecondPrizeCount:
        return grand ? QStringLiteral("一等奖") : QStringLiteral("二等奖");
    case ColSecondPrizeAmount:
        return grand ? QStringLiteral("一等奖金") : QStringLiteral("二等奖金");
    case ColDate:
        return QStringLiteral("日期");
    default:
        return {};
    }
}

ColumnAlign historyColumnAlign(int column)
{
    if (column == ColIssue)
        return ColumnAlign::Left;
    if (column == ColMainNumbers || column == ColSpecialNumber)
        return ColumnAlign::Centre;
    return ColumnAlign::Right;
}

ColumnColors historyColumnColors(int column)
{
    switch (column) {
    case ColIssue:
        return {0x000000, 0xDCF0F0};
    case ColMainNumbers:
        return {0xFF0000, 0xE6FFF0};
    case ColSpecialNumber:
        return {0x0000FF, 0xD2FFDC};
    case ColSales:
        return {0x326478, 0xDCFFE6};
    case ColTopPrizeCount:
    case ColSecondPrizeCount:
        return {0xFA64B4, 0xC8FADC};
    case ColTopPrizeAmount:
    case ColSecondPrizeAmount:
        return {0xFA64B4, 0xD2FFE6};
    default:
        return {0xB4A000, 0xDCFFE6};
    }
}

namespace {

// Text of a number padded to width 2 on the left, as "%2d" writes it.
QString width2(int value)
{
    // For example, 7 gives " 7" and 12 gives "12".
    return QStringLiteral("%1").arg(value, 2);
}

QString optional(const NUMSTRUCT& draw, uint32_t bit, int value, bool count)
{
    // A missing field shows "-" rather than 0, and counts carry a unit suffix.
    if (!(draw.present & bit))
        return QStringLiteral("-");
    return count ? QString::number(value) + QStringLiteral(" 注") : QString::number(value);
}

} // namespace

QString drawDateText(const NUMSTRUCT& draw)
{
    // The year alone is not shown: a date without month and day reads as none.
    if (!(draw.present & PresentMonthDay))
        return QStringLiteral("-");
    QString text;
    if (draw.present & PresentYear)
        text = QStringLiteral("%1年").arg(int(draw.year), 4);
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    text += two(draw.month) + QStringLiteral("月") + two(draw.day) + QStringLiteral("日 ") + two(draw.hour)
        + QLatin1Char(':') + two(draw.minute);
    return text;
}

QString historyCellText(const NUMSTRUCT& draw, int column, const TYPESTRUCT& type)
{
    switch (column) {
    case ColIssue:
        return QString::number(draw.issue);
    case ColMainNumbers: {
        QString text;
        // Never reads past the draw's slots, even if the type claims more. Each number gets two
        // spaces and a width-2 field, so 5, 12 and 30 give "   5  12  30".
        const int count = std::min<int>(type.mainCount, kMainNumberSlots);
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("  ") + width2(draw.numbers[i]);
        return text;
    }
    case ColSpecialNumber:
        // A type without a special number leaves the cell empty, not a dash.
        return type.special != 0 ? width2(draw.specialNumber) : QString();
    case ColSales:
        return optional(draw, PresentSales, draw.sales, false);
    case ColTopPrizeCount:
        return optional(draw, PresentTopPrizeCount, draw.topPrizeCount, true);
    case ColTopPrizeAmount:
        return optional(draw, PresentTopPrizeAmount, draw.topPrizeAmount, false);
    case ColSecondPrizeCount:
        return optional(draw, PresentSecondPrizeCount, draw.secondPrizeCount, true);
    case ColSecondPrizeAmount:
        return optional(draw, PresentSecondPrizeAmount, draw.secondPrizeAmount, false);
    case ColDate:
        return drawDateText(draw);
    default:
        return {};
    }
}

std::array<int, HistoryColumnCount> historyColumnWidths(const ColumnWidthInput& in)
{
    std::array<int, HistoryColumnCount> w{};
    // The money columns get a tenth of the width each and the date a sixth. The counts and the
    // special number keep their fitted widths, with 0 for the special number when the type has
    // none.
    const int tenth = in.available / 10;
    w[ColIssue] = 100;
    w[ColSpecialNumber] = in.hasSpecial ? in.fit[ColSpecialNumber] : 0;
    w[ColSales] = tenth;
    w[ColTopPrizeAmount] = tenth;
    w[ColSecondPrizeAmount] = tenth;
    w[ColTopPrizeCount] = in.fit[ColTopPrizeCount];
    w[ColSecondPrizeCount] = in.fit[ColSecondPrizeCount];
    w[ColDate] = in.available / 6;
    // The main numbers get what is left after the other columns, the scroll bar and 8 pixels, but
    // at least 24 per number plus 48. For 1000 available, a 20 scroll bar, fits of 40, 60 and 60
    // and six numbers: 872 - 626 = 246, which is above the minimum of 192.
    int rest = in.available - w[ColIssue] - in.scrollBarWidth - 8;
    for (int c = ColSpecialNumber; c < HistoryColumnCount; ++c)
        rest -= w[static_cast<std::size_t>(c)];
    w[ColMainNumbers] = std::max(in.mainCount * 24 + 48, rest);
    return w;
}

} // namespace sarvello
