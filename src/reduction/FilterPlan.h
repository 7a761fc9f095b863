#pragma once

#include "core/Records.h"
#include "reduction/CombinationMetrics.h"
#include "reduction/FilterSettings.h"
#include "reduction/NumberSet.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// One range test, inclusive at both ends.
struct FilterRow {
    bool on = false;
    int64_t lo = 0;
    int64_t hi = 0;

    bool passes(int64_t value) const { return lo <= value && value <= hi; }
};

// The filter set of one run, prepared: rows with an invalid field are off, min/max pairs are ordered, spacing
// positions clamped, and the bankers' share of every additive measure moved into its bounds, so that those rows
// test the free numbers alone. The rows not listed as additive test bankers and free numbers together.
struct FilterPlan {
    MeasureContext context;
    int freeCount = 0; // n
    int total = 0; // N = m + n
    std::vector<uint8_t> bankers;

    // Additive rows: bounds for the free numbers alone.
    FilterRow sum, average, oddSum, odd, big;
    std::array<FilterRow, 4> zone;
    std::array<int, 4> zoneLo{}, zoneHi{};
    int divisor = 0;
    std::array<FilterRow, 3> div;
    std::array<int, 3> remainder{};
    std::array<FilterRow, 10> group;
    std::array<std::bitset<256>, 10> groupMembers;

    // Rows measured on bankers and free numbers together.
    FilterRow tailSame, tailHigh, firstLast, span, success, ac, adjoint, repeat, mostRepeat;
    std::array<FilterRow, 5> spacing;
    std::array<int, 5> spacingA{}, spacingB{};

    // The draws the history rows look at: the latest one, and the window of the largest repeat (oldest first).
    bool hasLatest = false;
    NUMSTRUCT latest{};
    std::vector<NUMSTRUCT> window;

    static FilterPlan prepare(const MeasureContext& context, const NumberSet& set, const FilterSettings& settings,
        std::span<const NUMSTRUCT> history);

    bool anyOn() const;
    // The plain test of one combination's free numbers, used when the fast path cannot take the set.
    bool passes(const uint8_t* free) const;
};

} // namespace sarvello
