// libFuzzer target for the purchase list text import. The first byte picks the kind (positional or not), the rest
// is the text. Every bet read must lie inside its blocks, and exporting the list and importing the export again
// gives the same bets.

#include "purchase/PurchaseText.h"

#include <cstdlib>

using namespace sarvello;

namespace {

std::vector<std::vector<uint8_t>> bets(const PurchaseList& list)
{
    std::vector<std::vector<uint8_t>> out;
    for (const PURCHASEDATA& e : list.entries()) {
        if (e.numberCount < 1 || e.numberCount > kMaxBetNumbers || e.specialCount > kMaxBetNumbers || e.numberOffset < 0
            || static_cast<std::size_t>(e.numberOffset) + e.numberCount > list.numberBlock().size())
            std::abort();
        std::vector<uint8_t> bet(list.mainNumbers(e), list.mainNumbers(e) + e.numberCount);
        bet.push_back(0xEE);
        if (const uint8_t* specials = list.specialNumbers(e)) {
            if (e.specialOffset < 0
                || static_cast<std::size_t>(e.specialOffset) + e.specialCount > list.specialBlock().size())
                std::abort();
            bet.insert(bet.end(), specials, specials + e.specialCount);
        }
        out.push_back(std::move(bet));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    TYPESTRUCT type{};
    type.kind = static_cast<uint8_t>(data[0] % 7);
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    const KindFlags flags = deriveKindFlags(type.kind);
    const QByteArray text(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    PurchaseList list;
    importPurchaseText(text, list, flags);
    const auto first = bets(list);
    if (!list.hasNumberBlock())
        return 0;
    PurchaseList back;
    importPurchaseText(exportPurchaseText(list, type, flags, QDate(2011, 5, 7)), back, flags);
    if (bets(back) != first)
        std::abort();
    return 0;
}
