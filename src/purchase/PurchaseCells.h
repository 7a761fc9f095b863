#pragma once

#include "purchase/PurchaseList.h"

#include <QString>

namespace sarvello {

// The texts of the purchase list's rows, as the list view asks for them cell by cell.
// Column 0 the row number, 1 the bet, 2 the hit counts, 3 the winning numbers of the checked draw.
QString purchaseCellText(const PurchaseList& list, int row, int column, const TYPESTRUCT& type, const KindFlags& flags);

// The numbers of `entry` that the draw matched, in bet order.
QString winningNumbersText(const PurchaseList& list, const PURCHASEDATA& entry, const NUMSTRUCT& draw,
    const TYPESTRUCT& type, const KindFlags& flags);

// The checked draw as the control bar shows it in place of "正选号码".
QString checkedDrawText(const NUMSTRUCT& draw, const TYPESTRUCT& type);

// "%2d": the number right-aligned in two places.
QString padded2(int value);

// How many of the draw's numbers a bet is compared against: mainCount, never past the record's ten slots.
int drawMainCount(const TYPESTRUCT& type);

} // namespace sarvello
