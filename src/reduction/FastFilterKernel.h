#pragma once

#include "reduction/FilterPlan.h"

#include <cstdint>
#include <vector>

namespace sarvello {

// The filter tests of a FilterPlan compiled for numbers below 64: a combination becomes a 64-bit mask, every additive
// count is a byte lane of three 64-bit words summed from per-number tables and range-checked all lanes at once, the
// pairwise measures come from shifts of the mask, and the largest repeat over the window is a bit-sliced counter
// with one bit per draw. Nothing is allocated per combination; gives exactly the results of FilterPlan::passes.
class FastFilterKernel {
public:
    // True when every number involved (combinations, bankers, the draws looked at) is below 64.
    static bool eligible(const FilterPlan& plan, const NumberSet& set);

    // `size`: how many combinations the array passed to run() holds.
    FastFilterKernel(const FilterPlan& plan, int64_t size);

    // Runs the tests on combinations [begin, end) whose level is at least `step`: each becomes step, or step + 1
    // when it passes. Adds to the two counters.
    void run(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
        int64_t& candidates, int64_t& survivors);

    bool passes(const uint8_t* free);

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define SARVELLO_INLINE inline __attribute__((always_inline))
#else
#define SARVELLO_INLINE inline
#endif

private:
    static constexpr int kLaneWords = 3;
    static constexpr int kMaxPlanes = 16;
    static constexpr int kLanes = kLaneWords * 8;
    enum Lane { Odd, Big, TailHigh, Repeat, Adjoint, Zone1, Div1 = Zone1 + 4, Group1 = Div1 + 3 };
    static_assert(Group1 + 10 <= kLanes);

    void setLane(int lane, const FilterRow& row);
    void buildTables(const FilterPlan& plan);
    void buildWindow(const FilterPlan& plan);
    // What the numbers measured so far add up to. The bankers start it; then the free numbers are added one by one.
    struct State {
        uint64_t set = 0; // every number so far
        uint64_t repeated = 0; // numbers seen twice (positional kinds)
        uint64_t differences = 0; // every |x - y| of two numbers so far; bit 0 when two are equal
        uint64_t reversed = 0; // bit 63 - x for every number x, so that a shift gives x - y for all y below x
        uint64_t lanes[kLaneWords] = {};
        int64_t sum = 0;
        int64_t oddSum = 0;
        unsigned tails = 0;
    };

    SARVELLO_INLINE void add(State& state, int position, unsigned x) const;
    // The draws of the window that hold `x` at `position` (any position for kinds where position does not matter).
    SARVELLO_INLINE const uint64_t* windowMasks(int position, unsigned x) const;
    // Wide: eight bytes can be read at `free`, so the numbers before the last are compared in one step.
    template <bool Wide> SARVELLO_INLINE bool test(const uint8_t* free);
    SARVELLO_INLINE bool testState(const uint8_t* free, const State& state);
    static SARVELLO_INLINE uint64_t exactly(const uint64_t* planes, int count, int64_t value);
    void movePrefixPlanes(const uint8_t* free, int from, int last);
    // Planes: the plane count when known while compiling, 0 for m_planes.
    template <int Planes>
    void movePlanes(const uint64_t* const* leaving, int left, const uint64_t* const* entering, int entered);
    static SARVELLO_INLINE uint64_t atLeast(const uint64_t* planes, int count, int64_t threshold);
    SARVELLO_INLINE void loop(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
        int64_t& candidates, int64_t& survivors);
    void loopWithPopcount(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
        int64_t& candidates, int64_t& survivors);

    int m_n = 0;
    int m_total = 0;
    bool m_positional = false;
    bool m_repeatsAllowed = false;
    int m_stride = 0; // table rows per position: 64 for positional kinds, 0 when position does not matter

    std::vector<uint64_t> m_lanes; // kLaneWords words per (position, number)
    uint64_t m_laneLo[kLaneWords] = {};
    uint64_t m_laneHi[kLaneWords] = {};
    bool m_laneOn[kLaneWords] = {};
    int m_oddValue[64] = {};
    uint16_t m_tailBit[64] = {};

    bool m_sumOn = false;
    int64_t m_sumLo = 0, m_sumHi = 0;
    FilterRow m_oddSum, m_tailSame, m_firstLast, m_span, m_success, m_ac, m_adjoint, m_mostRepeat;
    // The spacing rows that are on, packed: positions from 0, the low bound and the width of the range, so that one
    // unsigned comparison tests both ends. A row whose range is empty fails every combination.
    int m_spacingRows = 0;
    uint8_t m_spacingFirst[5] = {}, m_spacingSecond[5] = {};
    int64_t m_spacingLo[5] = {};
    uint64_t m_spacingWidth[5] = {};
    bool m_spacingNever = false;
    bool m_anySpacing = false;

    uint64_t m_bankers = 0;
    uint16_t m_bankerTails = 0;
    uint64_t m_bankerNeighbours = 0;
    int m_bankerPairs = 0;
    uint64_t m_latest = 0; // the latest draw's numbers, for the neighbour count of ordinary kinds
    bool m_ordinaryAdjoint = false;

    // Largest repeat: one bit per draw of the window, in m_windowWords words, counted in m_planes bit planes.
    bool m_windowOn = false;
    bool m_windowConstant = false; // no draw taken: the measure is 0 for every combination
    int m_windowWords = 0;
    int m_planes = 0;
    std::vector<uint64_t> m_window; // m_windowWords words per (position, number)
    std::vector<uint64_t> m_validBits; // the draw bits in use, per word

    // Combinations in generation order share all numbers but the last with the one before most of the time, and
    // when the prefix changes, its first numbers mostly stay. m_depth[j] is the state after the first j numbers of
    // the prefix (m_depth[0] the bankers); only the positions from the first changed one on are measured again, and
    // for each combination only its last number is added. The window planes count the repeats of the bankers and
    // the whole prefix, kept in place: a new prefix takes out the numbers that left it and puts in the new ones.
    State m_start;
    std::vector<State> m_depth;
    bool m_prefixValid = false;
    uint8_t m_prefixNumbers[64] = {};
    uint64_t m_prefixWord = 0;
    uint64_t m_prefixMask = 0;
    int64_t m_size = 0; // combinations in the array being run
    std::vector<uint64_t> m_prefixPlanes; // the repeats with each draw, m_planes per word
    // The largest-repeat test for the last number, prepared once per prefix: draws the prefix already repeats `max`
    // times fail the combination when the last number is in them too; draws at min - 1 reach the min with it.
    bool m_prefixFailsWindow = false;
    bool m_prefixReachesMin = false;
    std::vector<uint64_t> m_atMax;
    std::vector<uint64_t> m_belowMin;
};

} // namespace sarvello
