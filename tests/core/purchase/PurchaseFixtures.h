#pragma once

#include "core/LotteryKind.h"
#include "purchase/PurchaseList.h"

#include "support/TestFiles.h"

#include <span>
#include <vector>

namespace sarvello::test {

// A bet as tests write it: main numbers and special numbers.
struct Bet {
    std::vector<int> main;
    std::vector<int> special;
    bool operator==(const Bet&) const = default;
};

// A list holding `bets` in order, laid out as the add operations would lay them out. `withSpecialBlock` gives the
// list a special block even when no bet has specials.
inline PurchaseList makeList(const std::vector<Bet>& bets, bool withSpecialBlock = false)
{
    std::vector<PURCHASEDATA> entries;
    std::vector<uint8_t> mains;
    std::vector<uint8_t> specials;
    for (const Bet& bet : bets) {
        PURCHASEDATA e;
        e.numberOffset = static_cast<int32_t>(mains.size());
        e.numberCount = static_cast<uint8_t>(bet.main.size());
        for (int n : bet.main)
            mains.push_back(static_cast<uint8_t>(n));
        if (!bet.special.empty()) {
            e.specialOffset = static_cast<int32_t>(specials.size());
            e.specialCount = static_cast<uint8_t>(bet.special.size());
            for (int n : bet.special)
                specials.push_back(static_cast<uint8_t>(n));
        }
        entries.push_back(e);
    }
    PurchaseList list;
    const bool specialBlock = withSpecialBlock || !specials.empty();
    list.setContents(std::move(entries), std::move(mains),
        specialBlock ? std::optional<std::vector<uint8_t>>(std::move(specials)) : std::nullopt);
    return list;
}

// A reduction's bets as a list takes them: `table` holds bets of `k` free numbers each, `bankers` go into every bet and
// `specials` are the special candidates, used when there are any. The arrays stay the caller's.
inline BetSource resultSource(std::span<const uint8_t> table, uint8_t k, std::span<const uint8_t> bankers = {},
    std::span<const uint8_t> specials = {})
{
    BetSource source;
    source.k = k;
    source.betTable = table.data();
    source.betTotal = static_cast<int32_t>(table.size() / k);
    source.f = static_cast<uint8_t>(bankers.size());
    source.fixedNumbers = bankers.data();
    source.specialCandidates = specials.data();
    source.specialCount = static_cast<int32_t>(specials.size());
    source.useSpecials = specials.empty() ? 0 : 1;
    return source;
}

inline Bet betAt(const PurchaseList& list, int row)
{
    const PURCHASEDATA& e = list.entries()[static_cast<std::size_t>(row)];
    Bet bet;
    bet.main.assign(list.mainNumbers(e), list.mainNumbers(e) + e.numberCount);
    if (const uint8_t* s = list.specialNumbers(e))
        bet.special.assign(s, s + e.specialCount);
    return bet;
}

inline std::vector<Bet> betsOf(const PurchaseList& list)
{
    std::vector<Bet> bets;
    for (int row = 0; row < list.size(); ++row)
        bets.push_back(betAt(list, row));
    return bets;
}

// The types the tests use, with their flags.
struct TestType {
    TYPESTRUCT type;
    KindFlags flags;
};

inline TestType testType(uint8_t kind, uint8_t poolSize, uint8_t mainCount, uint8_t special)
{
    const TYPESTRUCT type = makeType("test", kind, poolSize, mainCount, special);
    return {type, deriveKindFlags(kind)};
}

inline TestType ssqType()
{
    return testType(1, 33, 6, 16);
} // separate special pool
inline TestType lottoType()
{
    return testType(0, 30, 7, 1);
} // special ball from the main pool
inline TestType digitsType()
{
    return testType(2, 10, 7, 1);
} // positional digits with a special
inline TestType pick3Type()
{
    return testType(2, 10, 3, 0);
} // positional digits, largest number 9

// A deterministic list of six-number bets of 1..33 with one special of 1..16 each.
std::vector<Bet> randomBets(int count, uint32_t seed, bool withSpecials = true);

} // namespace sarvello::test
