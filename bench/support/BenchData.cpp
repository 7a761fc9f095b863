/*
 * Builds the shared benchmark data. longHistory() gives `count` draws with rising issues and six
 * rising main numbers from a fixed generator seed, so every call gives the same numbers, and it
 * adds sales, prizes and dates when asked. FullReduction lists every six-number bet of 1..33 and a
 * result row per bet, and fills a BetSource that points into its own vectors.
 */
#include "support/BenchData.h"

namespace sarvello::bench {

std::vector<NUMSTRUCT> longHistory(int count, DrawFields fields)
{
    std::vector<NUMSTRUCT> draws(static_cast<std::size_t>(count));
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        NUMSTRUCT& d = draws[static_cast<std::size_t>(i)];
        // There are 150 issues per year block: i = 0 gives 1000001 and i = 150 gives 1001001.
        d.issue = static_cast<uint64_t>(1000 + i / 150) * 1000 + static_cast<uint64_t>(1 + i % 150);
        uint8_t picked = 0;
        for (int j = 0; j < 6; ++j) {
            state = state * 214013u + 2531011u;
            // Steps of 1 to 4 keep the six numbers rising, and the largest never exceeds 24.
            picked = static_cast<uint8_t>(picked + 1 + (state >> 16) % 4);
            d.numbers[j] = picked;
        }
        d.specialNumber = static_cast<uint8_t>(1 + i % 16);
        if (fields == DrawFields::Numbers)
            continue;
        d.present = 0x7F;
        d.sales = 30000000 + static_cast<int32_t>(state % 1000000);
        d.topPrizeCount = static_cast<int16_t>(i % 20);
        d.topPrizeAmount = 5000000;
        d.secondPrizeCount = static_cast<int16_t>(i % 300);
        d.secondPrizeAmount = 200000;
        d.year = static_cast<int16_t>(1000 + i / 150);
        d.month = static_cast<uint8_t>(1 + i % 12);
        d.day = static_cast<uint8_t>(1 + i % 28);
    }
    return draws;
}

FullReduction::FullReduction()
{
    uint8_t c[6];
    // The nested loops list the bets in lexicographic order, each one stored as six bytes in the
    // table.
    for (c[0] = 1; c[0] <= 28; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 29; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 30; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 31; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 32; ++c[4])
                        for (c[5] = c[4] + 1; c[5] <= 33; ++c[5])
                            table.insert(table.end(), c, c + 6);
    for (uint8_t s = 1; s <= 16; ++s)
        candidates.push_back(s);
    const auto total = static_cast<int32_t>(table.size() / 6);
    rows.reserve(static_cast<std::size_t>(total));
    for (int32_t i = 0; i < total; ++i)
        rows.push_back({i, i % 16});
    source.k = 6;
    // The source keeps raw pointers into `table` and `candidates`. Those vectors must not grow or
    // be reassigned after this point.
    source.betTable = table.data();
    source.betTotal = total;
    source.specialCandidates = candidates.data();
    source.specialCount = 16;
    source.useSpecials = 1;
}

} // namespace sarvello::bench
