#pragma once

#include "purchase/PurchaseList.h"

#include <optional>

namespace sarvello {

// The list view's commands that need no widget: the view calls them and then refreshes its rows and totals.

// Asks "确定是否删除？" and removes the bet on OK. Returns true when it was removed.
bool deleteBetWithQuestion(PurchaseList& list, int row);

// The bet of `row` as a next-draw selection, for showing it in the trend, statistics or curve view; nothing when
// there is no such row or no number block.
std::optional<NextDrawSelection> selectionOfBet(const PurchaseList& list, int row);

} // namespace sarvello
