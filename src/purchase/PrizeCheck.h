#pragma once

#include "purchase/PurchaseList.h"

namespace sarvello {

// Compares every bet with a drawn result and stores its hits and special hits; then sorts the list by hits (see
// sortByHits), marks column 2 as the sort column and sets the checked flag and draw. Linear in the bets.
void runPrizeCheck(PurchaseList& list, const NUMSTRUCT& draw, const TYPESTRUCT& type, const KindFlags& flags,
    const PurchaseProgress& progress = {});

// The hits of one bet, as the prize check counts them.
struct BetHits {
    int hits = 0;
    int specialHits = 0;
};
BetHits countHits(const PurchaseList& list, const PURCHASEDATA& entry, const NUMSTRUCT& draw, const TYPESTRUCT& type,
    const KindFlags& flags);

} // namespace sarvello
