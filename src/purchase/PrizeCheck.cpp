/*
 * Counts how many numbers of each bet match a drawn result, in one of two ways chosen by the kind
 * flags: position by position, or by membership in a 256-entry table of the drawn main numbers.
 * runPrizeCheck builds the table once, fills in every bet's counts, reports progress and sorts the
 * list; countHits does the same count for a single bet.
 */
#include "purchase/PrizeCheck.h"

#include "purchase/PurchaseCells.h"
#include "purchase/PurchaseOrder.h"

#include <array>

namespace sarvello {

namespace {

// Which byte values the draw holds among its main numbers; one lookup per bet number.
using DrawTable = std::array<bool, 256>;

DrawTable drawTable(const NUMSTRUCT& draw, const TYPESTRUCT& type)
{
    DrawTable table{};
    for (int i = 0; i < drawMainCount(type); ++i)
        table[draw.numbers[i]] = true;
    return table;
}

BetHits hitsOf(const PurchaseList& list, const PURCHASEDATA& e, const NUMSTRUCT& draw, const TYPESTRUCT& type,
    const KindFlags& flags, const DrawTable& table)
{
    BetHits result;
    const uint8_t* numbers = list.mainNumbers(e);
    const uint8_t* specials = list.specialNumbers(e);
    const bool hasSpecial = type.special != 0;
    if (flags.positional) {
        // Only positions both have are compared: draw 3 1 1 against bet 3 7 1 gives 2 hits.
        const int positions = std::min<int>(drawMainCount(type), e.numberCount);
        for (int i = 0; i < positions; ++i)
            result.hits += numbers[i] == draw.numbers[i];
        result.specialHits = hasSpecial && specials && specials[0] == draw.specialNumber ? 1 : 0;
        return result;
    }
    // A special drawn from the main pool counts when a bet number equals it and is not a main hit:
    // draw {2, 9, 14} with special 20 against bet {2, 20, 30} gives 1 hit and 1 special hit.
    const bool specialInPool = hasSpecial && flags.specialApart == 0;
    for (int i = 0; i < e.numberCount; ++i) {
        if (table[numbers[i]])
            ++result.hits;
        else if (specialInPool && numbers[i] == draw.specialNumber)
            ++result.specialHits;
    }
    // A special drawn apart is matched against the bet's first special number.
    if (hasSpecial && flags.specialApart == 1 && specials && specials[0] == draw.specialNumber)
        ++result.specialHits;
    return result;
}

} // namespace

BetHits countHits(const PurchaseList& list, const PURCHASEDATA& entry, const NUMSTRUCT& draw, const TYPESTRUCT& type,
    const KindFlags& flags)
{
    return hitsOf(list, entry, draw, type, flags, drawTable(draw, type));
}

void runPrizeCheck(PurchaseList& list, const NUMSTRUCT& draw, const TYPESTRUCT& type, const KindFlags& flags,
    const PurchaseProgress& progress)
{
    // Set before the early return, so the draw is recorded even when there is nothing to compare;
    // the checked flag is not set in that case.
    list.checkedDraw = draw;
    if (!list.hasNumberBlock())
        return;
    const DrawTable table = drawTable(draw, type);
    auto& entries = list.mutableEntries();
    const int total = list.size();
    for (int i = 0; i < total; ++i) {
        PURCHASEDATA& e = entries[static_cast<std::size_t>(i)];
        const BetHits hits = hitsOf(list, e, draw, type, flags, table);
        e.hits = static_cast<int8_t>(hits.hits);
        e.specialHits = static_cast<int8_t>(hits.specialHits);
        // Progress is reported every 256 bets, at i = 0, 256, 512 and so on.
        if (progress && (i & 0xFF) == 0)
            progress(i, total);
    }
    sortByHits(list);
    list.sortColumn = 2;
    list.sortDirection = 0;
    list.checked = true;
}

} // namespace sarvello
