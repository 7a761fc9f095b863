/*
 * Carries out two list-view commands on a purchase-list row: deleting a bet after the user
 * confirms, and copying a bet's numbers into a next-draw selection.
 */
#include "purchase/PurchaseCommands.h"

#include "core/Prompt.h"

namespace sarvello {

bool deleteBetWithQuestion(PurchaseList& list, int row)
{
    if (row < 0 || row >= list.size())
        return false;
    // Cancel leaves the list untouched and returns false, the same result as a row out of range.
    if (!prompt().okCancel(QStringLiteral("确定是否删除？"), Prompt::Icon::Question, QStringLiteral("删除号码")))
        return false;
    list.removeEntry(row);
    return true;
}

std::optional<NextDrawSelection> selectionOfBet(const PurchaseList& list, int row)
{
    if (row < 0 || row >= list.size() || !list.hasNumberBlock())
        return std::nullopt;
    const PURCHASEDATA& e = list.entries()[static_cast<std::size_t>(row)];
    NextDrawSelection selection;
    const uint8_t* numbers = list.mainNumbers(e);
    // The selection's slots are signed bytes; the counts never pass its ten slots.
    selection.mainCount = std::min<int>(e.numberCount, kMaxBetNumbers);
    for (int i = 0; i < selection.mainCount; ++i)
        selection.main[i] = static_cast<int8_t>(numbers[i]);
    // Only a bet with a special part fills the special slots; otherwise the selection's special
    // fields stay as constructed.
    if (const uint8_t* specials = list.specialNumbers(e)) {
        selection.specialCount = std::min<int>(e.specialCount, kMaxBetNumbers);
        for (int i = 0; i < selection.specialCount; ++i)
            selection.special[i] = static_cast<int8_t>(specials[i]);
    }
    return selection;
}

} // namespace sarvello
