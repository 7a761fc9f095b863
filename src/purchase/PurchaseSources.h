#pragma once

#include "core/NextDrawSelection.h"

#include <cstdint>
#include <vector>

namespace sarvello {

// What a reduction produced: every generated bet (k numbers each), the bankers merged into each of them and the
// special candidates. The reduction and smart pick views fill it; the purchase list copies it once.
struct BetSource {
    uint8_t k = 0;
    const uint8_t* betTable = nullptr; // betTotal * k bytes
    int32_t betTotal = 0;
    uint8_t f = 0;
    const uint8_t* fixedNumbers = nullptr; // f bytes, may be null
    const uint8_t* specialCandidates = nullptr; // specialCount bytes, may be null
    int32_t specialCount = 0;
    uint8_t useSpecials = 0;
};

// One result row of a reduction: which bet of the table, and which special candidate (-1 for none).
struct ResultRow {
    int32_t bet = 0;
    int32_t special = -1;
};

using ResultRows = std::vector<ResultRow>;

} // namespace sarvello
