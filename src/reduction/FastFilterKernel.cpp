/*
 * Tests combinations against a FilterPlan using 64-bit masks and packed byte counters, giving the
 * same results as the plain measures in CombinationMetrics. eligible must approve the plan and the
 * number set first, because every number, banker and draw number is used as a bit index below 64.
 * The constructor folds the bankers into a start State, builds per-number tables of lane counts
 * and, for the largest-repeat row, per-number masks over the window draws. test reuses the states
 * of a prefix shared with the previous combination, so the kernel keeps a mutable cache between
 * calls and runs fastest when neighbouring combinations share their leading numbers. run and loop
 * walk a range of combinations and update a level per combination.
 */
#include "reduction/FastFilterKernel.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace sarvello {

namespace {

// The high bit of each of the eight byte lanes in a word.
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

bool drawBelow64(const NUMSTRUCT& draw, int mainCount)
{
    for (int i = 0; i < std::clamp(mainCount, 0, kMainNumberSlots); ++i) {
        if (draw.numbers[i] >= 64)
            return false;
    }
    return true;
}

uint64_t drawMask(const NUMSTRUCT& draw, int mainCount)
{
    uint64_t mask = 0;
    for (int i = 0; i < std::clamp(mainCount, 0, kMainNumberSlots); ++i)
        mask |= 1ULL << draw.numbers[i];
    return mask;
}

// testState calls this only on a nonzero mask; for zero, countl_zero gives 64 and the result would
// be -1.
int highestBit(uint64_t mask)
{
    return 63 - std::countl_zero(mask);
}

} // namespace

bool FastFilterKernel::eligible(const FilterPlan& plan, const NumberSet& set)
{
    // Positional tables and the latest draw are indexed by slot, which limits positional plans to
    // kMainNumberSlots free numbers; movePrefixPlanes holds at most 64 masks.
    if (plan.freeCount > 64 || (plan.context.positional && plan.freeCount > kMainNumberSlots))
        return false;
    // The window counters use bit_width(total) planes, so a total that needs more than kMaxPlanes
    // bits cannot be counted; a negative total counts as 0.
    if (std::bit_width(static_cast<unsigned>(std::max(plan.total, 0))) > kMaxPlanes)
        return false;
    // One OR over the bytes, eight at a time: a number of 64 or more leaves bit 6 or 7 set in some byte. A set that
    // knows its largest number is spared the pass.
    const uint8_t* bytes = set.combinations.data();
    const std::size_t size = set.largestNumber != 0 ? 0 : set.combinations.size();
    uint64_t any = set.largestNumber;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // memcpy reads the eight bytes with no alignment requirement on the array.
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    for (; i < size; ++i)
        any |= bytes[i];
    if (any & 0xC0C0C0C0C0C0C0C0ULL)
        return false;
    if (std::any_of(plan.bankers.begin(), plan.bankers.end(), [](uint8_t b) { return b >= 64; }))
        return false;
    if (plan.hasLatest && !drawBelow64(plan.latest, plan.context.mainCount))
        return false;
    return std::all_of(plan.window.begin(), plan.window.end(),
        [&](const NUMSTRUCT& draw) { return drawBelow64(draw, plan.context.mainCount); });
}

FastFilterKernel::FastFilterKernel(const FilterPlan& plan, int64_t size)
    : m_n(plan.freeCount), m_total(plan.total), m_positional(plan.context.positional),
      m_repeatsAllowed(plan.context.repeatsAllowed), m_stride(plan.context.positional ? 64 : 0), m_size(size)
{
    // m_bankers holds the banker set as a bit mask, and m_bankerTails holds their last digits,
    // with bit d set for tail d.
    for (const uint8_t b : plan.bankers) {
        m_bankers |= 1ULL << b;
        m_bankerTails |= static_cast<uint16_t>(1U << (b % 10));
    }
    // The numbers one below or one above any banker; the consecutive count tests free numbers
    // against this mask.
    m_bankerNeighbours = (m_bankers << 1) | (m_bankers >> 1);
    for (const uint8_t b : plan.bankers) {
        // Before b enters, reversed >> (63 - b) puts a bit at b - a for each earlier banker a
        // below b, and set >> b puts one at a - b for each a at or above b, so differences gathers
        // every |a - b|: bankers 3 and 7 give bit 4.
        m_start.differences |= (m_start.reversed >> (63 - b)) | (m_start.set >> b);
        m_start.set |= 1ULL << b;
        m_start.reversed |= 1ULL << (63 - b);
    }
    m_start.tails = m_bankerTails;
    // m_depth[j] will hold the state after the bankers and the first j free numbers; every slot
    // starts as the banker-only state.
    m_depth.assign(static_cast<std::size_t>(std::max(m_n, 1)), m_start);
    // A byte mask over the n - 1 prefix positions of a little-endian 8-byte read: n = 6 keeps the
    // low 40 bits, and n of 9 or more keeps all 64.
    m_prefixMask = m_n - 1 >= 8 ? ~0ULL : m_n <= 1 ? 0 : (1ULL << (8 * (m_n - 1))) - 1;
    // Counts adjacent banker pairs: bankers {4, 5, 6} give 2.
    m_bankerPairs = std::popcount(m_bankers & (m_bankers >> 1));
    for (int x = 0; x < 64; ++x) {
        m_oddValue[x] = x % 2 == 1 ? x : 0;
        m_tailBit[x] = static_cast<uint16_t>(1U << (x % 10));
    }

    m_sumOn = plan.sum.on || plan.average.on;
    // When both rows are on, the sum must satisfy both, so the bounds are their intersection;
    // INT64_MIN and INT64_MAX fill in for a row that is off.
    m_sumLo = std::max(plan.sum.on ? plan.sum.lo : INT64_MIN, plan.average.on ? plan.average.lo : INT64_MIN);
    m_sumHi = std::min(plan.sum.on ? plan.sum.hi : INT64_MAX, plan.average.on ? plan.average.hi : INT64_MAX);
    m_oddSum = plan.oddSum;
    m_tailSame = plan.tailSame;
    m_firstLast = plan.firstLast;
    m_span = plan.span;
    m_success = plan.success;
    m_ac = plan.ac;
    for (int i = 0; i < 5; ++i) {
        const FilterRow& row = plan.spacing[i];
        if (!row.on)
            continue;
        // A row with reversed bounds can pass no combination, so it becomes a flag instead of a
        // stored range.
        if (row.lo > row.hi) {
            m_spacingNever = true;
            continue;
        }
        const int r = m_spacingRows++;
        // Positions are stored 0-based. The width lets a single unsigned comparison test both
        // bounds.
        m_spacingFirst[r] = static_cast<uint8_t>(plan.spacingA[i] - 1);
        m_spacingSecond[r] = static_cast<uint8_t>(plan.spacingB[i] - 1);
        m_spacingLo[r] = row.lo;
        m_spacingWidth[r] = static_cast<uint64_t>(row.hi - row.lo);
    }
    m_anySpacing = m_spacingRows > 0 || m_spacingNever;
    // For ordinary kinds, testState takes the adjoint count from the latest draw's mask;
    // positional kinds count it per position in a lane instead.
    if (plan.hasLatest && plan.adjoint.on && !m_positional) {
        m_ordinaryAdjoint = true;
        m_adjoint = plan.adjoint;
        m_latest = drawMask(plan.latest, plan.context.mainCount);
    }
    buildTables(plan);
    buildWindow(plan);
}

void FastFilterKernel::setLane(int lane, const FilterRow& row)
{
    int64_t lo = 0, hi = 127;
    if (row.on) {
        // Bounds are clamped to 0 ... 127 so that each fits in a byte below the high bit that the
        // range test relies on.
        lo = std::clamp<int64_t>(row.lo, 0, 127);
        hi = std::clamp<int64_t>(row.hi, 0, 127);
        if (row.hi < 0 || row.lo > 127) {
            lo = 127; // no count can pass: counts never exceed 64
            hi = 0;
        }
        // m_laneOn marks the whole word, so testState checks a word if any of its lanes is on.
        m_laneOn[lane / 8] = true;
    }
    // Lane k is byte k % 8 of word k / 8; the other bytes of both bound words are kept.
    const int shift = (lane % 8) * 8;
    m_laneLo[lane / 8] = (m_laneLo[lane / 8] & ~(0xFFULL << shift)) | (static_cast<uint64_t>(lo) << shift);
    m_laneHi[lane / 8] = (m_laneHi[lane / 8] & ~(0xFFULL << shift)) | (static_cast<uint64_t>(hi) << shift);
}

void FastFilterKernel::buildTables(const FilterPlan& plan)
{
    // Positional kinds need one table per position, since the repeat and adjoint counts depend on
    // the slot. Other kinds share one table, and m_stride 0 makes add ignore the position.
    const int positions = m_positional ? std::max(m_n, 1) : 1;
    m_lanes.assign(static_cast<std::size_t>(positions) * 64 * kLaneWords, 0);
    for (int lane = 0; lane < kLanes; ++lane)
        setLane(lane, FilterRow{});

    // Rows measured on all numbers test the free numbers against bounds without the bankers' share.
    FilterRow tailHigh = plan.tailHigh;
    const int64_t bankerHighTails
        = std::count_if(plan.bankers.begin(), plan.bankers.end(), [](uint8_t b) { return b % 10 >= 5; });
    // Bankers 15 and 22 have one high tail, so a row of 2 ... 4 becomes 1 ... 3 for the free
    // numbers.
    tailHigh.lo -= bankerHighTails;
    tailHigh.hi -= bankerHighTails;
    const bool repeatOn = plan.hasLatest && plan.repeat.on;
    const uint64_t latest = repeatOn ? drawMask(plan.latest, plan.context.mainCount) : 0;
    FilterRow repeat = plan.repeat;
    repeat.on = repeatOn;
    if (!m_positional) {
        // Ordinary kinds subtract the bankers that are in the latest draw; positional repeats
        // compare slots only and need no shift.
        repeat.lo -= std::popcount(latest & m_bankers);
        repeat.hi -= std::popcount(latest & m_bankers);
    }
    const bool positionalAdjoint = plan.hasLatest && plan.adjoint.on && m_positional;
    FilterRow adjoint = plan.adjoint;
    adjoint.on = positionalAdjoint;

    setLane(Odd, plan.odd);
    setLane(Big, plan.big);
    setLane(TailHigh, tailHigh);
    setLane(Repeat, repeat);
    setLane(Adjoint, adjoint);
    for (int i = 0; i < 4; ++i)
        setLane(Zone1 + i, plan.zone[i]);
    for (int i = 0; i < 3; ++i)
        setLane(Div1 + i, plan.div[i]);
    for (int i = 0; i < 10; ++i)
        setLane(Group1 + i, plan.group[i]);

    const int big = plan.context.bigThreshold();
    for (int position = 0; position < positions; ++position) {
        // For ordinary kinds, and for slots beyond the draw, -100 keeps both the equality test and
        // the distance-one test false.
        const int drawn = m_positional && position < kMainNumberSlots ? plan.latest.numbers[position] : -100;
        for (int x = 0; x < 64; ++x) {
            uint8_t counts[kLanes] = {};
            counts[Odd] = x % 2;
            counts[Big] = x > big;
            counts[TailHigh] = x % 10 >= 5;
            // Ordinary kinds read bit x of the latest draw's mask, which is zero when the repeat
            // row is off.
            counts[Repeat] = m_positional ? x == drawn : (latest >> x & 1);
            counts[Adjoint] = m_positional && std::abs(x - drawn) == 1;
            for (int i = 0; i < 4; ++i)
                counts[Zone1 + i] = plan.zoneLo[i] <= x && x <= plan.zoneHi[i];
            for (int i = 0; i < 3; ++i)
                counts[Div1 + i] = plan.divisor > 0 && x % plan.divisor == plan.remainder[i];
            for (int i = 0; i < 10; ++i)
                counts[Group1 + i] = plan.groupMembers[i].test(static_cast<std::size_t>(x));
            // Each number's lane counts are 0 or 1 bytes, packed so that add can sum eight lanes
            // with one addition.
            uint64_t* words = &m_lanes[(static_cast<std::size_t>(position) * 64 + x) * kLaneWords];
            for (int lane = 0; lane < kLanes; ++lane)
                words[lane / 8] |= static_cast<uint64_t>(counts[lane]) << ((lane % 8) * 8);
        }
    }
    // Lanes that are off accept 0 ... 127, so their counts need no masking.
    for (int w = 0; w < kLaneWords; ++w)
        m_laneHi[w] |= kHighBits;
}

void FastFilterKernel::buildWindow(const FilterPlan& plan)
{
    m_windowOn = plan.mostRepeat.on;
    if (!m_windowOn)
        return;
    m_mostRepeat = plan.mostRepeat;
    const int draws = static_cast<int>(plan.window.size());
    // With no draws in the window, test compares the row with a largest repeat of 0.
    m_windowConstant = draws == 0;
    if (m_windowConstant)
        return;
    // There is one bit per window draw, in 64-bit words; draw j is bit j % 64 of word j / 64.
    m_windowWords = (draws + 63) / 64;
    // The planes hold each draw's repeat count in binary, one plane per bit: a total of 6 needs 3
    // planes, enough for counts up to 7.
    m_planes = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(m_total))));
    const int positions = m_positional ? std::max(m_n, 1) : 1;
    m_window.assign(static_cast<std::size_t>(positions) * 64 * m_windowWords, 0);
    m_prefixPlanes.assign(static_cast<std::size_t>(m_windowWords) * m_planes, 0);
    m_validBits.assign(static_cast<std::size_t>(m_windowWords), 0);
    m_atMax.assign(static_cast<std::size_t>(m_windowWords), 0);
    m_belowMin.assign(static_cast<std::size_t>(m_windowWords), 0);
    const int mainCount = std::clamp(plan.context.mainCount, 0, kMainNumberSlots);
    for (int j = 0; j < draws; ++j) {
        const NUMSTRUCT& draw = plan.window[static_cast<std::size_t>(j)];
        const int word = j / 64;
        const uint64_t bit = 1ULL << (j % 64);
        // m_validBits marks the real draws, so the unused bits of the last word never count as a
        // match.
        m_validBits[static_cast<std::size_t>(word)] |= bit;
        if (m_positional) {
            for (int position = 0; position < std::min(m_n, kMainNumberSlots); ++position)
                m_window[(static_cast<std::size_t>(position) * 64 + draw.numbers[position]) * m_windowWords + word]
                    |= bit;
        } else {
            for (int i = 0; i < mainCount; ++i)
                m_window[static_cast<std::size_t>(draw.numbers[i]) * m_windowWords + word] |= bit;
        }
        // Each draw's counter starts at the number of bankers it contains, so the planes later add
        // only free numbers.
        const int bankerRepeats = m_positional ? 0 : std::popcount(drawMask(draw, plan.context.mainCount) & m_bankers);
        for (int p = 0; p < m_planes; ++p) {
            if (bankerRepeats >> p & 1)
                m_prefixPlanes[static_cast<std::size_t>(word) * m_planes + p] |= bit;
        }
    }
}

// Draws whose count (bit-sliced over the planes) is at least `threshold`.
SARVELLO_INLINE uint64_t FastFilterKernel::atLeast(const uint64_t* planes, int count, int64_t threshold)
{
    if (threshold <= 0)
        return ~0ULL;
    if (threshold >= (int64_t{1} << count))
        return 0;
    // Scans from the top plane. equal keeps the draws whose bits so far match the threshold, and
    // greater keeps those already above it: with threshold 5 (101), a count of 6 (110) moves to
    // greater at plane 1.
    uint64_t greater = 0, equal = ~0ULL;
    for (int p = count - 1; p >= 0; --p) {
        if (threshold >> p & 1) {
            equal &= planes[p];
        } else {
            greater |= equal & planes[p];
            equal &= ~planes[p];
        }
    }
    return greater | equal;
}

SARVELLO_INLINE void FastFilterKernel::add(State& state, int position, unsigned x) const
{
    const uint64_t* lanes = &m_lanes[(static_cast<std::size_t>(position) * m_stride + x) * kLaneWords];
    // Adding the packed words adds all lane counts at once; each count stays at most 64, so no
    // byte carries into the next.
    state.lanes[0] += lanes[0];
    state.lanes[1] += lanes[1];
    state.lanes[2] += lanes[2];
    state.sum += x;
    state.oddSum += m_oddValue[x];
    state.tails |= m_tailBit[x];
    const uint64_t bit = 1ULL << x;
    // As in the constructor, every |y - x| between x and the numbers already in the set is added.
    state.differences |= (state.reversed >> (63 - x)) | (state.set >> x);
    // A number that is already present is recorded in repeated, which the success count uses when
    // repeats are allowed.
    state.repeated |= state.set & bit;
    state.set |= bit;
    state.reversed |= 1ULL << (63 - x);
}

SARVELLO_INLINE const uint64_t* FastFilterKernel::windowMasks(int position, unsigned x) const
{
    return &m_window[(static_cast<std::size_t>(position) * m_stride + x) * m_windowWords];
}

// Draws whose count (bit-sliced over the planes) is exactly `value`.
SARVELLO_INLINE uint64_t FastFilterKernel::exactly(const uint64_t* planes, int count, int64_t value)
{
    if (value < 0 || value >= (int64_t{1} << count))
        return 0;
    // Every plane must match the value's bit in that position; values outside the planes' range
    // match no draw.
    uint64_t equal = ~0ULL;
    for (int p = 0; p < count; ++p)
        equal &= (value >> p & 1) ? planes[p] : ~planes[p];
    return equal;
}

// Moves the planes from the prefix held so far to the one of `free`, whose positions before `from` are unchanged,
// and prepares the largest-repeat test of the last number in the same pass over the words.
void FastFilterKernel::movePrefixPlanes(const uint8_t* free, int from, int last)
{
    const uint64_t* leaving[64];
    const uint64_t* entering[64];
    int left = 0, entered = 0;
    // Only positions whose number changed move the counters: the old number's draws leave and the
    // new number's draws enter. While no prefix is held, every position only enters.
    for (int j = from; j < last; ++j) {
        if (m_prefixValid) {
            if (m_prefixNumbers[j] == free[j])
                continue;
            leaving[left++] = windowMasks(j, m_prefixNumbers[j]);
        }
        entering[entered++] = windowMasks(j, free[j]);
    }
    // Plane counts 1 ... 5 get unrolled copies; larger counts take the copy that reads m_planes at
    // run time.
    switch (m_planes) {
    case 1:
        movePlanes<1>(leaving, left, entering, entered);
        break;
    case 2:
        movePlanes<2>(leaving, left, entering, entered);
        break;
    case 3:
        movePlanes<3>(leaving, left, entering, entered);
        break;
    case 4:
        movePlanes<4>(leaving, left, entering, entered);
        break;
    case 5:
        movePlanes<5>(leaving, left, entering, entered);
        break;
    default:
        movePlanes<0>(leaving, left, entering, entered);
        break;
    }
}

template <int Planes>
void FastFilterKernel::movePlanes(
    const uint64_t* const* leaving, int left, const uint64_t* const* entering, int entered)
{
    const int count = Planes > 0 ? Planes : m_planes;
    bool fails = false;
    // With lo at or below 0, the lower bound holds before any draw is read.
    bool reaches = m_mostRepeat.lo <= 0;
    uint64_t* word = m_prefixPlanes.data();
    for (int w = 0; w < m_windowWords; ++w, word += count) {
        uint64_t planes[Planes > 0 ? Planes : kMaxPlanes];
        for (int p = 0; p < count; ++p)
            planes[p] = word[p];
        // Every plane is visited: a loop that stops when the borrow or carry dies out mispredicts half the time.
        for (int i = 0; i < left; ++i) {
            // Subtracts one from each draw whose bit is set, borrowing up through the planes; the
            // carry loop below adds one in the same way.
            uint64_t borrow = leaving[i][w];
            for (int p = 0; p < count; ++p) {
                const uint64_t next = ~planes[p] & borrow;
                planes[p] ^= borrow;
                borrow = next;
            }
        }
        for (int i = 0; i < entered; ++i) {
            uint64_t carry = entering[i][w];
            for (int p = 0; p < count; ++p) {
                const uint64_t next = planes[p] & carry;
                planes[p] ^= carry;
                carry = next;
            }
        }
        for (int p = 0; p < count; ++p)
            word[p] = planes[p];
        const uint64_t valid = m_validBits[static_cast<std::size_t>(w)];
        // A prefix count already above hi fails whatever the last number adds. Reaching lo with
        // the prefix alone meets the lower bound.
        fails = fails || (atLeast(planes, count, m_mostRepeat.hi + 1) & valid) != 0;
        reaches = reaches || (atLeast(planes, count, m_mostRepeat.lo) & valid) != 0;
        // Draws at exactly hi fail if the last number is in them, and draws at lo - 1 reach lo if
        // it is; test reads both masks.
        m_atMax[static_cast<std::size_t>(w)] = exactly(planes, count, m_mostRepeat.hi) & valid;
        m_belowMin[static_cast<std::size_t>(w)] = exactly(planes, count, m_mostRepeat.lo - 1) & valid;
    }
    m_prefixFailsWindow = fails;
    m_prefixReachesMin = reaches;
}

template <bool Wide> SARVELLO_INLINE bool FastFilterKernel::test(const uint8_t* free)
{
    const bool window = m_windowOn && !m_windowConstant;
    State s = m_start;
    if (m_n > 0) {
        const int last = m_n - 1;
        // The first prefix position that differs from the combination before: the states of the positions before
        // it still hold, so only the rest of the prefix is measured again.
        int from = 0;
        if (m_prefixValid) {
            // The 8-byte read is used only where loop knows it stays inside the array.
            // Little-endian order makes byte j of the combination byte j of the word.
            if constexpr (Wide && std::endian::native == std::endian::little) {
                if (last <= 8) {
                    uint64_t word;
                    std::memcpy(&word, free, 8);
                    const uint64_t diff = (word ^ m_prefixWord) & m_prefixMask;
                    // The lowest differing byte gives the first changed position: prefixes 1 2 3 4
                    // 5 and 1 2 7 4 5 first differ in byte 2, so from is 2.
                    from = diff == 0 ? last : std::countr_zero(diff) / 8;
                } else {
                    // A prefix of more than 8 numbers is not covered by the mask, so its positions
                    // are compared one by one.
                    while (from < last && m_prefixNumbers[from] == free[from])
                        ++from;
                }
            } else {
                while (from < last && m_prefixNumbers[from] == free[from])
                    ++from;
            }
        }
        // A held prefix that is identical up to the last position reuses m_depth and the planes as
        // they are.
        if (!m_prefixValid || from < last) {
            for (int j = from; j < last; ++j) {
                State& next = m_depth[static_cast<std::size_t>(j) + 1];
                next = m_depth[static_cast<std::size_t>(j)];
                add(next, j, free[j]);
            }
            if (window)
                movePrefixPlanes(free, from, last);
            std::copy(free + from, free + last, m_prefixNumbers + from);
            std::memcpy(&m_prefixWord, m_prefixNumbers, 8);
            m_prefixValid = true;
        }
        // The combination is rejected before its last number is added, since no last number can
        // lower a draw count.
        if (window && m_prefixFailsWindow)
            return false;
        s = m_depth[static_cast<std::size_t>(last)];
        add(s, last, free[last]);
    } else if (window) {
        movePrefixPlanes(free, 0, 0);
        // With no free numbers, moving nothing refreshes the flags from the banker-only counts.
        // The row passes when no draw exceeds hi and some draw reaches lo.
        return !m_prefixFailsWindow && m_prefixReachesMin && testState(nullptr, s);
    }
    if (!testState(free, s))
        return false;
    // Without window data the largest repeat is 0, which the row must accept when it is on.
    if (!window)
        return !m_windowOn || m_mostRepeat.passes(0);
    const unsigned x = free[m_n - 1];
    const uint64_t* masks = windowMasks(m_n - 1, x);
    // The last number fails the row if it lies in a draw already at hi. It meets the lower bound
    // if the prefix did or if it lies in a draw at lo - 1.
    bool reached = m_prefixReachesMin;
    for (int w = 0; w < m_windowWords; ++w) {
        if (m_atMax[static_cast<std::size_t>(w)] & masks[w])
            return false;
        reached = reached || (m_belowMin[static_cast<std::size_t>(w)] & masks[w]) != 0;
    }
    return reached;
}

// Every test but the largest repeat, on the measured state of the whole combination.
SARVELLO_INLINE bool FastFilterKernel::testState(const uint8_t* free, const State& s)
{

    if (m_sumOn && (s.sum < m_sumLo || s.sum > m_sumHi))
        return false;
    if (m_oddSum.on && !m_oddSum.passes(s.oddSum))
        return false;
    // Each lane of (w | H) - lo keeps its high bit when count >= lo, and of (hi | H) - w when count <= hi.
    for (int w = 0; w < kLaneWords; ++w) {
        // For example, with lo 2 a count of 3 gives 131 - 2 = 129 and keeps the high bit, while a
        // count of 1 gives 127 and clears it, so the word fails.
        if (m_laneOn[w]
            && ((((s.lanes[w] | kHighBits) - m_laneLo[w]) & (m_laneHi[w] - s.lanes[w]) & kHighBits) != kHighBits))
            return false;
    }
    // Gives m_total numbers minus their distinct last digits: six numbers with tails {1, 3, 5, 7}
    // give 2.
    if (m_tailSame.on && !m_tailSame.passes(m_total - std::popcount(s.tails)))
        return false;

    const uint64_t all = s.set;
    // An empty set gives 0 for both, so the span and the spacing are 0.
    const int lowest = all ? std::countr_zero(all) : 0;
    const int highest = all ? highestBit(all) : 0;
    if (m_firstLast.on) {
        // Positional kinds use the first and last positions in order, as the plain measure does;
        // other kinds use the smallest and largest of the bankers and free numbers together.
        const int spacing = m_positional ? (m_n > 0 ? std::abs(free[m_n - 1] - free[0]) : 0) : highest - lowest;
        if (!m_firstLast.passes(spacing))
            return false;
    }
    if (m_anySpacing) {
        if (m_spacingNever)
            return false;
        uint8_t merged[64];
        const uint8_t* x = free;
        // Ordinary kinds with bankers rebuild the ascending merged list from the set's bits, so
        // positions index the bankers and free numbers together.
        if (!m_positional && m_bankers != 0) {
            int count = 0;
            for (uint64_t rest = all; rest != 0; rest &= rest - 1)
                merged[count++] = static_cast<uint8_t>(std::countr_zero(rest));
            x = merged;
        }
        for (int r = 0; r < m_spacingRows; ++r) {
            const int64_t spacing = std::abs(int{x[m_spacingSecond[r]]} - int{x[m_spacingFirst[r]]});
            // Below lo the difference wraps to a huge unsigned value, so one comparison tests both
            // bounds: lo 3 and hi 7 give width 4, and spacings 2 and 8 both fail.
            if (static_cast<uint64_t>(spacing - m_spacingLo[r]) > m_spacingWidth[r])
                return false;
        }
    }
    if (m_span.on && !m_span.passes(highest - lowest))
        return false;
    if (m_success.on) {
        const uint64_t freeSet = all & ~m_bankers;
        // Matches consecutiveCount: banker pairs plus each free number whose successor is free or
        // which touches a banker. Bankers {5} and free {3, 4, 6} give 3.
        const int count = m_repeatsAllowed
            ? std::popcount(s.repeated)
            : m_bankerPairs + std::popcount(freeSet & ((freeSet >> 1) | m_bankerNeighbours));
        if (!m_success.passes(count))
            return false;
    }
    // Bit 0 of the differences stands for the difference 0, which only positional kinds can have.
    if (m_ac.on && !m_ac.passes(std::popcount(s.differences) - (m_positional ? 1 : m_total - 1)))
        return false;
    // The adjoint count is the number of the latest draw's numbers that lie one away from any
    // number of the combination.
    return !m_ordinaryAdjoint || m_adjoint.passes(std::popcount(m_latest & ((all << 1) | (all >> 1))));
}

bool FastFilterKernel::passes(const uint8_t* free)
{
    // Reads the combination byte by byte, so it needs no bytes past the combination.
    return test<false>(free);
}

SARVELLO_INLINE void FastFilterKernel::loop(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end,
    uint8_t step, int64_t& candidates, int64_t& survivors)
{
    // Only combinations whose level is at least step are tested. A pass raises the level to step +
    // 1 and a failure sets it to step, so later runs with a higher step see only the survivors.
    const uint8_t next = static_cast<uint8_t>(step + 1);
    int64_t counted = 0, passed = 0;
    // Up to here eight bytes can be read at every combination without passing the end of the array.
    const int64_t bytes = m_size * m_n;
    // The last c with c * n + 8 <= bytes is (bytes - 8) / n: 1000 combinations of 6 numbers give
    // 6000 bytes, and wide reads run up to index 998.
    const int64_t wideEnd = std::clamp<int64_t>(m_n > 0 && bytes >= 8 ? (bytes - 8) / m_n + 1 : 0, begin, end);
    for (int64_t c = begin; c < wideEnd; ++c) {
        if (levels[c] < step)
            continue;
        ++counted;
        const bool ok = test<true>(combinations + c * m_n);
        levels[c] = ok ? next : step;
        passed += ok;
    }
    for (int64_t c = wideEnd; c < end; ++c) {
        if (levels[c] < step)
            continue;
        ++counted;
        const bool ok = test<false>(combinations + c * m_n);
        levels[c] = ok ? next : step;
        passed += ok;
    }
    // The totals are added to the caller's counters, so one pair of counters can collect several
    // ranges.
    candidates += counted;
    survivors += passed;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The same loop compiled for processors with a popcount instruction; without it every count is a library call.
__attribute__((target("popcnt"))) void FastFilterKernel::loopWithPopcount(const uint8_t* combinations, uint8_t* levels,
    int64_t begin, int64_t end, uint8_t step, int64_t& candidates, int64_t& survivors)
{
    loop(combinations, levels, begin, end, step, candidates, survivors);
}

void FastFilterKernel::run(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
    int64_t& candidates, int64_t& survivors)
{
    // The check runs at run time on every call; both paths run the same loop.
    if (__builtin_cpu_supports("popcnt"))
        loopWithPopcount(combinations, levels, begin, end, step, candidates, survivors);
    else
        loop(combinations, levels, begin, end, step, candidates, survivors);
}
#else
void FastFilterKernel::loopWithPopcount(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end,
    uint8_t step, int64_t& candidates, int64_t& survivors)
{
    loop(combinations, levels, begin, end, step, candidates, survivors);
}

void FastFilterKernel::run(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
    int64_t& candidates, int64_t& survivors)
{
    loop(combinations, levels, begin, end, step, candidates, survivors);
}
#endif

} // namespace sarvello
