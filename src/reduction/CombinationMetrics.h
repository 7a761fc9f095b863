#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// What the measures need to know of the lottery type.
struct MeasureContext {
    int numberBase = 1; // s: the smallest number
    int poolSize = 33; // P: numbers s ... s + P - 1
    int mainCount = 6; // M: main numbers of a draw
    bool positional = false;
    bool repeatsAllowed = false;

    static MeasureContext of(const TYPESTRUCT& type, const KindFlags& flags);
    static MeasureContext of(const TYPESTRUCT& type) { return of(type, deriveKindFlags(type.kind)); }

    // T: numbers above it are big. Pool 1-33: 17; pool 0-9: 4.
    int bigThreshold() const { return (poolSize + 1) / 2 + numberBase - 1; }
};

// One combination: the bankers (ascending) and the free numbers (ascending, or in position order for positional
// kinds). The measures here are the plain definitions; the filter engine computes the same values its own faster
// way and is tested against these.
class CombinationMetrics {
public:
    CombinationMetrics(const MeasureContext& context, std::span<const uint8_t> bankers, std::span<const uint8_t> free);

    // Bankers and free numbers merged ascending (position order for positional kinds): x(1) ... x(N).
    const std::vector<uint8_t>& merged() const { return m_merged; }
    int size() const { return static_cast<int>(m_merged.size()); }

    int sum() const;
    int oddSum() const;
    int oddCount() const;
    int bigCount() const;
    int acValue() const;
    int consecutiveCount() const; // kinds without repeats
    int sameNumberCount() const; // kinds with repeats
    int successCount() const { return m_context.repeatsAllowed ? sameNumberCount() : consecutiveCount(); }
    int zoneCount(int lo, int hi) const;
    int remainderCount(int divisor, int remainder) const;
    int groupCount(std::span<const uint8_t> group) const;
    int firstLastSpacing() const;
    int spacing(int a, int b) const; // |x(b) - x(a)|, positions from 1
    int span() const;
    int sameTailCount() const;
    int highTailCount() const;

    // Against draws: the latest draw, or the largest over the last `window` draws (oldest first in `history`).
    int repeatsWith(const NUMSTRUCT& draw) const;
    int neighboursOf(const NUMSTRUCT& draw) const;
    int largestRepeat(std::span<const NUMSTRUCT> history, int window) const;

private:
    MeasureContext m_context;
    std::vector<uint8_t> m_bankers;
    std::vector<uint8_t> m_free;
    std::vector<uint8_t> m_merged;
};

} // namespace sarvello
