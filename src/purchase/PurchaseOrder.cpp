#include "purchase/PurchaseOrder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace sarvello {

namespace {

// The bytes that make two bets equal.
struct BetKey {
    const PurchaseList& list;
    bool withSpecials;

    uint64_t hash(const PURCHASEDATA& e) const
    {
        uint64_t h = 0xcbf29ce484222325ull ^ e.numberCount;
        const uint8_t* p = list.mainNumbers(e);
        for (int i = 0; i < e.numberCount; ++i)
            h = (h ^ p[i]) * 0x100000001b3ull;
        if (withSpecials) {
            h = (h ^ (0x100u + e.specialCount)) * 0x100000001b3ull;
            if (const uint8_t* s = list.specialNumbers(e)) {
                for (int i = 0; i < e.specialCount; ++i)
                    h = (h ^ s[i]) * 0x100000001b3ull;
            }
        }
        // FNV leaves the low bits weak; fold the high ones in before they pick a slot.
        return h ^ (h >> 29) ^ (h >> 47);
    }

    bool equal(const PURCHASEDATA& a, const PURCHASEDATA& b) const
    {
        if (a.numberCount != b.numberCount || std::memcmp(list.mainNumbers(a), list.mainNumbers(b), a.numberCount) != 0)
            return false;
        if (!withSpecials)
            return true;
        if (a.specialCount != b.specialCount)
            return false;
        const uint8_t* sa = list.specialNumbers(a);
        const uint8_t* sb = list.specialNumbers(b);
        return !sa || std::memcmp(sa, sb, a.specialCount) == 0;
    }
};

} // namespace

void sortByNumbers(PurchaseList& list)
{
    auto& entries = list.mutableEntries();
    // Bets equal over the shorter length may come in any order; the shorter goes first, because "equal" alone
    // would not be an ordering the sort can rely on once bets of different lengths mix.
    std::stable_sort(entries.begin(), entries.end(), [&list](const PURCHASEDATA& a, const PURCHASEDATA& b) {
        const int n = std::min(a.numberCount, b.numberCount);
        const int c = std::memcmp(list.mainNumbers(a), list.mainNumbers(b), static_cast<std::size_t>(n));
        return c != 0 ? c < 0 : a.numberCount < b.numberCount;
    });
}

void sortByHits(PurchaseList& list)
{
    auto& entries = list.mutableEntries();
    // Key 0 is the best bet: hits and special hits are signed bytes, most first.
    const auto key = [](const PURCHASEDATA& e) {
        return static_cast<std::size_t>(127 - e.hits) * 256 + static_cast<std::size_t>(127 - e.specialHits);
    };
    std::vector<uint32_t> start(256 * 256 + 1, 0);
    for (const PURCHASEDATA& e : entries)
        ++start[key(e) + 1];
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<PURCHASEDATA> sorted(entries.size());
    for (const PURCHASEDATA& e : entries)
        sorted[start[key(e)]++] = e;
    entries.swap(sorted);
}

void sortByColumn(PurchaseList& list, int column)
{
    if (column < 0 || column > 3)
        return;
    if (column <= 1) {
        sortByNumbers(list);
        list.sortDirection = 1;
    } else {
        sortByHits(list);
        list.sortDirection = 0;
    }
    list.sortColumn = column;
}

int filterDuplicates(PurchaseList& list, const PurchaseProgress& progress)
{
    auto& entries = list.mutableEntries();
    const std::size_t n = entries.size();
    if (n < 2)
        return 0;
    const BetKey key{list, list.hasSpecialBlock()};
    // Open addressing over entry indices, at most half full.
    const std::size_t slotCount = std::bit_ceil(n * 2);
    const std::size_t mask = slotCount - 1;
    constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> table(slotCount, kEmpty);
    std::vector<bool> dropped(n, false);
    // From the end, so the first of equal bets met is the one that survives.
    for (std::size_t i = n; i-- > 0;) {
        std::size_t slot = key.hash(entries[i]) & mask;
        while (table[slot] != kEmpty) {
            if (key.equal(entries[table[slot]], entries[i])) {
                dropped[i] = true;
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (!dropped[i])
            table[slot] = static_cast<uint32_t>(i);
        if (progress && ((n - i) & 0xFF) == 0)
            progress(static_cast<int>(n - i), static_cast<int>(n));
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!dropped[i])
            entries[kept++] = entries[i];
    }
    entries.resize(kept);
    return static_cast<int>(n - kept);
}

std::optional<int> parsePricePerBet(const QString& text)
{
    bool ok = false;
    const int price = text.trimmed().toInt(&ok);
    if (!ok || price < 0)
        return std::nullopt;
    return price;
}

} // namespace sarvello
