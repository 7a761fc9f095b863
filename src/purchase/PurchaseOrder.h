#pragma once

#include "purchase/PurchaseList.h"

#include <QString>

#include <optional>

namespace sarvello {

// Orders bets by their main numbers as unsigned byte strings over the shorter length; of bets equal so far the
// shorter comes first. Equal bets keep their order.
void sortByNumbers(PurchaseList& list);
// Orders bets by hits, most first, then by special hits, most first. Stable, and linear: a counting sort.
void sortByHits(PurchaseList& list);
// The header click: columns 0 and 1 sort by numbers, 2 and 3 by hits; remembers the column and direction.
void sortByColumn(PurchaseList& list, int column);

// Drops every bet that a later bet repeats (same main numbers and, when the list has a special block, the same
// specials), so of equal bets the last survives; the others keep their order. Linear, by hashing. The blocks are
// not compacted. Returns the number of bets dropped.
int filterDuplicates(PurchaseList& list, const PurchaseProgress& progress = {});

// What the bets cost: the count times the price per bet.
inline qint64 purchaseTotal(int betCount, int pricePerBet)
{
    return static_cast<qint64>(betCount) * pricePerBet;
}
// The price per bet from the control bar's text, or nothing when the text is not a number (the total then stays).
std::optional<int> parsePricePerBet(const QString& text);

} // namespace sarvello
