#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sarvello {

// Leaves elements that a vector adds without a value uninitialised. The generator writes every byte of the
// combinations itself, so a large set is touched once, while the progress bar moves, instead of first being
// cleared in one long silent step.
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept { }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using CombinationBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// The candidate combinations of one generation and the reduction steps run on them. Combination c is part of the
// current result exactly when levels[c] >= step, or always while there are no levels yet.
struct NumberSet {
    // Levels are bytes, so this many steps can be recorded before they are folded (see FilterEngine::run).
    static constexpr int kMaxStep = 255;

    uint8_t chosenCount = 0; // numbers the user chose, bankers excluded
    uint8_t freeCount = 0; // n: numbers per combination that vary
    uint8_t guarantee = 0; // the guarantee t minus bankers
    uint8_t bankerCount = 0; // m
    CombinationBytes combinations; // count × n bytes, ascending, or in position order for positional kinds
    std::vector<uint8_t> bankers; // ascending
    std::vector<uint8_t> levels; // empty until the first filter run after a generation
    int32_t step = 0;
    int32_t lastStep = 0;
    int32_t count = 0;
    int32_t specialCount = 0;
    std::vector<uint8_t> specials; // ascending
    uint8_t multiplierByte = 0; // the special count again, used as the bet multiplier
    // No combination holds a number above this; 0 when not known (the filter then looks through the bytes).
    uint8_t largestNumber = 0;

    const uint8_t* combination(int32_t c) const
    {
        return combinations.data() + static_cast<std::size_t>(c) * freeCount;
    }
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
