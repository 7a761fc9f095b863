#pragma once

#include "purchase/PurchaseSources.h"

namespace sarvello {

// The next-draw selection of the open type, shared by the trend, curve and statistics views and the purchase list.
NextDrawSelection& nextDrawSelection();

// Empties the next-draw selection; done whenever the open type changes.
void resetSharedSelections();

} // namespace sarvello
