#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

#include <QString>

#include <array>

namespace sarvello {

// The texts, alignments and colours of the columns of the history list.
enum HistoryColumn : int {
    ColIssue,
    ColMainNumbers,
    ColSpecialNumber,
    ColSales,
    ColTopPrizeCount,
    ColTopPrizeAmount,
    ColSecondPrizeCount,
    ColSecondPrizeAmount,
    ColDate,
    HistoryColumnCount
};

enum class ColumnAlign { Left, Centre, Right };

struct ColumnColors {
    unsigned text; // 0xRRGGBB
    unsigned background; // 0xRRGGBB
};

// Whether the two prize tiers are 特等奖 and 一等奖 (a special number drawn from the main pool) rather than 一等奖 and
// 二等奖.
bool topTierIsGrandPrize(const TYPESTRUCT& type, const KindFlags& flags);

QString historyColumnCaption(int column, const TYPESTRUCT& type, const KindFlags& flags);
ColumnAlign historyColumnAlign(int column);
ColumnColors historyColumnColors(int column);

QString historyCellText(const NUMSTRUCT& draw, int column, const TYPESTRUCT& type);
QString drawDateText(const NUMSTRUCT& draw);

// Column widths of the list for an available width. `fit` holds the widths that fit header and content, used by
// the columns sized that way (the special number and the two prize counts).
struct ColumnWidthInput {
    int available = 0;
    int scrollBarWidth = 0;
    int mainCount = 0;
    bool hasSpecial = false;
    std::array<int, HistoryColumnCount> fit{};
};
std::array<int, HistoryColumnCount> historyColumnWidths(const ColumnWidthInput& input);

} // namespace sarvello
