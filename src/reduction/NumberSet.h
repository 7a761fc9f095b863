#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace sarvello {

// The candidate combinations of one generation and the reduction steps run on them. Combination c is part of the
// current result exactly when levels[c] >= step, or always while there are no levels yet.
struct NumberSet {
    // Levels are bytes, so this many steps can be recorded before they are folded (see FilterEngine::run).
    static constexpr int kMaxStep = 255;

    uint8_t chosenCount = 0;    // numbers the user chose, bankers excluded
    uint8_t freeCount = 0;      // n: numbers per combination that vary
    uint8_t guarantee = 0;      // the guarantee t minus bankers
    uint8_t bankerCount = 0;    // m
    std::vector<uint8_t> combinations;  // count × n bytes, ascending, or in position order for positional kinds
    std::vector<uint8_t> bankers;       // ascending
    std::vector<uint8_t> levels;        // empty until the first filter run after a generation
    int32_t step = 0;
    int32_t lastStep = 0;
    int32_t count = 0;
    int32_t specialCount = 0;
    std::vector<uint8_t> specials;      // ascending
    uint8_t multiplierByte = 0;         // the special count again, used as the bet multiplier

    const uint8_t* combination(int32_t c) const { return combinations.data() + static_cast<std::size_t>(c) * freeCount; }
    bool inResult(int32_t c) const { return levels.empty() || levels[static_cast<std::size_t>(c)] >= step; }

    // The special count when specials are present and nonzero, else 1.
    int betMultiplier() const;
    // Combinations in the current result.
    int64_t resultCount() const;
    // What the user sees: the result times the bet multiplier.
    int64_t shownCount() const { return resultCount() * betMultiplier(); }

    // The result panel's text of combination c: bankers and free numbers merged ascending (position order for
    // positional kinds), each as " %2d ", then "  + %2d " with the special when one is given (-1: none).
    QString rowText(int32_t c, int special, bool positional) const;

    bool canStepBack() const { return step > 0; }
    bool canStepForward() const { return step < lastStep; }
    // Pure counting over the levels; false when not available.
    bool stepBack();
    bool stepForward();
};

} // namespace sarvello
