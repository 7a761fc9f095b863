#pragma once

#include "core/Records.h"
#include "purchase/PurchaseSources.h"

#include <cstring>
#include <vector>

namespace sarvello::bench {

// The type most benchmarks use: six main numbers of 1..33 and one special of 1..16 from a pool of its own, named
// `name` (none by default).
inline TYPESTRUCT ssqType(const char* name = "")
{
    TYPESTRUCT type{};
    if (*name)
        std::strncpy(type.name, name, sizeof type.name - 1);
    type.kind = 1;
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    return type;
}

// Draws as a long-running game collects them: issues year by year ("1000001"...), so the issue texts change length
// nowhere and the history is in order, with six rising main numbers and a special. `EveryField` fills the sales, the
// prizes and the date as well; the numbers are the same either way.
enum class DrawFields { Numbers, EveryField };
std::vector<NUMSTRUCT> longHistory(int count, DrawFields fields = DrawFields::Numbers);

// Every six-number bet of 1..33 (1,107,568 of them), each with one special of 1..16: a full reduction of the
// six-from-33 game, as a result list and the bet source it points into.
struct FullReduction {
    std::vector<uint8_t> table;
    std::vector<uint8_t> candidates;
    ResultRows rows;
    BetSource source;

    FullReduction();
};

} // namespace sarvello::bench
