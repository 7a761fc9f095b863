#pragma once

#include <cstdint>
#include <vector>

namespace sarvello {

// The next-draw selection shared by the trend, statistics and curve views: ten main and ten special slots of signed
// bytes, -1 meaning empty. Ordinary types keep the main slots ascending from slot 0; positional types use slot i for
// position i.
struct NextDrawSelection {
    int8_t main[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int mainCount = 0;
    int8_t special[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int specialCount = 0;
};

// What a reduction produced: every generated bet (k numbers each), the bankers merged into each of them and the
// special candidates. The reduction and smart pick views fill it; the purchase list copies it once.
struct BetSource {
    uint8_t k = 0;
    const uint8_t* betTable = nullptr;  // betTotal * k bytes
    int32_t betTotal = 0;
    uint8_t f = 0;
    const uint8_t* fixedNumbers = nullptr;  // f bytes, may be null
    const uint8_t* specialCandidates = nullptr;  // specialCount bytes, may be null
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
