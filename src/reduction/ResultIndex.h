#pragma once

#include "purchase/PurchaseSources.h"
#include "reduction/NumberSet.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sarvello {

// The rows of a result list, kept small: the indices of the combinations in the result (none at all while every
// combination belongs to it), and with specials chosen one row per combination and special, (c, s1), (c, s2), ...
// A row costs at most 4 bytes, and nothing after a generation.
class ResultIndex {
public:
    using Progress = std::function<void(int64_t position, int64_t total)>;
    // 0 ... 32767, the program's random source unless given.
    using Random = std::function<int()>;

    // Rebuilds the rows from the set's current result. In random-special mode each combination gets one row with
    // a special drawn at random instead of one row per special (the smart pick).
    void rebuild(
        const NumberSet& set, bool randomSpecial = false, const Progress& progress = {}, const Random& random = {});
    void clear();

    int64_t rowCount() const { return m_rows; }
    int64_t combinationCount() const { return m_all ? m_count : static_cast<int64_t>(m_combinations.size()); }
    int32_t combinationOf(int64_t row) const;
    // The index of the row's special in the set's specials, or -1.
    int specialOf(int64_t row) const;

    // The rows as the purchase list takes them.
    ResultRows purchaseRows() const;
    // Bytes held for the rows.
    std::size_t memoryBytes() const;

private:
    bool m_all = false;
    int32_t m_count = 0;
    std::vector<int32_t> m_combinations;
    int m_specials = 0;
    bool m_randomSpecial = false;
    std::vector<uint8_t> m_drawnSpecial; // random-special mode: per combination of the result
    int64_t m_rows = 0;
};

// What the purchase list copies of a number set: its combinations, the bankers merged into every bet, the specials.
BetSource betSourceOf(const NumberSet& set);

} // namespace sarvello
