#include "reduction/FastFilterKernel.h"

#include <algorithm>
#include <bit>

namespace sarvello {

namespace {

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

int highestBit(uint64_t mask)
{
    return 63 - std::countl_zero(mask);
}

} // namespace

bool FastFilterKernel::eligible(const FilterPlan& plan, const NumberSet& set)
{
    if (plan.freeCount > 64 || (plan.context.positional && plan.freeCount > kMainNumberSlots))
        return false;
    if (!set.combinations.empty() && *std::max_element(set.combinations.begin(), set.combinations.end()) >= 64)
        return false;
    if (std::any_of(plan.bankers.begin(), plan.bankers.end(), [](uint8_t b) { return b >= 64; }))
        return false;
    if (plan.hasLatest && !drawBelow64(plan.latest, plan.context.mainCount))
        return false;
    return std::all_of(plan.window.begin(), plan.window.end(),
                       [&](const NUMSTRUCT& draw) { return drawBelow64(draw, plan.context.mainCount); });
}

FastFilterKernel::FastFilterKernel(const FilterPlan& plan)
    : m_n(plan.freeCount), m_total(plan.total), m_positional(plan.context.positional),
      m_repeatsAllowed(plan.context.repeatsAllowed), m_stride(plan.context.positional ? 64 : 0)
{
    for (const uint8_t b : plan.bankers) {
        m_bankers |= 1ULL << b;
        m_bankerTails |= static_cast<uint16_t>(1U << (b % 10));
    }
    m_bankerNeighbours = (m_bankers << 1) | (m_bankers >> 1);
    m_bankerPairs = std::popcount(m_bankers & (m_bankers >> 1));
    for (int x = 0; x < 64; ++x) {
        m_oddValue[x] = x % 2 == 1 ? x : 0;
        m_tailBit[x] = static_cast<uint16_t>(1U << (x % 10));
    }

    m_sumOn = plan.sum.on || plan.average.on;
    m_sumLo = std::max(plan.sum.on ? plan.sum.lo : INT64_MIN, plan.average.on ? plan.average.lo : INT64_MIN);
    m_sumHi = std::min(plan.sum.on ? plan.sum.hi : INT64_MAX, plan.average.on ? plan.average.hi : INT64_MAX);
    m_oddSum = plan.oddSum;
    m_tailSame = plan.tailSame;
    m_firstLast = plan.firstLast;
    m_span = plan.span;
    m_success = plan.success;
    m_ac = plan.ac;
    for (int i = 0; i < 5; ++i) {
        m_spacing[i] = plan.spacing[i];
        m_spacingA[i] = plan.spacingA[i];
        m_spacingB[i] = plan.spacingB[i];
        m_anySpacing = m_anySpacing || m_spacing[i].on;
    }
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
        lo = std::clamp<int64_t>(row.lo, 0, 127);
        hi = std::clamp<int64_t>(row.hi, 0, 127);
        if (row.hi < 0 || row.lo > 127) {
            lo = 127;    // no count can pass: counts never exceed 64
            hi = 0;
        }
        m_laneOn[lane / 8] = true;
    }
    const int shift = (lane % 8) * 8;
    m_laneLo[lane / 8] = (m_laneLo[lane / 8] & ~(0xFFULL << shift)) | (static_cast<uint64_t>(lo) << shift);
    m_laneHi[lane / 8] = (m_laneHi[lane / 8] & ~(0xFFULL << shift)) | (static_cast<uint64_t>(hi) << shift);
}

void FastFilterKernel::buildTables(const FilterPlan& plan)
{
    const int positions = m_positional ? std::max(m_n, 1) : 1;
    m_lanes.assign(static_cast<std::size_t>(positions) * 64 * kLaneWords, 0);
    for (int lane = 0; lane < kLanes; ++lane)
        setLane(lane, FilterRow{});

    // Rows measured on all numbers test the free numbers against bounds without the bankers' share.
    FilterRow tailHigh = plan.tailHigh;
    const int64_t bankerHighTails = std::count_if(plan.bankers.begin(), plan.bankers.end(),
                                                  [](uint8_t b) { return b % 10 >= 5; });
    tailHigh.lo -= bankerHighTails;
    tailHigh.hi -= bankerHighTails;
    const bool repeatOn = plan.hasLatest && plan.repeat.on;
    const uint64_t latest = repeatOn ? drawMask(plan.latest, plan.context.mainCount) : 0;
    FilterRow repeat = plan.repeat;
    repeat.on = repeatOn;
    if (!m_positional) {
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
        const int drawn = m_positional && position < kMainNumberSlots ? plan.latest.numbers[position] : -100;
        for (int x = 0; x < 64; ++x) {
            uint8_t counts[kLanes] = {};
            counts[Odd] = x % 2;
            counts[Big] = x > big;
            counts[TailHigh] = x % 10 >= 5;
            counts[Repeat] = m_positional ? x == drawn : (latest >> x & 1);
            counts[Adjoint] = m_positional && std::abs(x - drawn) == 1;
            for (int i = 0; i < 4; ++i)
                counts[Zone1 + i] = plan.zoneLo[i] <= x && x <= plan.zoneHi[i];
            for (int i = 0; i < 3; ++i)
                counts[Div1 + i] = plan.divisor > 0 && x % plan.divisor == plan.remainder[i];
            for (int i = 0; i < 10; ++i)
                counts[Group1 + i] = plan.groupMembers[i].test(static_cast<std::size_t>(x));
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
    m_windowConstant = draws == 0;
    if (m_windowConstant)
        return;
    m_windowWords = (draws + 63) / 64;
    m_planes = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(m_total))));
    const int positions = m_positional ? std::max(m_n, 1) : 1;
    m_window.assign(static_cast<std::size_t>(positions) * 64 * m_windowWords, 0);
    m_bankerPlanes.assign(static_cast<std::size_t>(m_windowWords) * m_planes, 0);
    m_validBits.assign(static_cast<std::size_t>(m_windowWords), 0);
    m_scratch.assign(static_cast<std::size_t>(m_planes), 0);
    const int mainCount = std::clamp(plan.context.mainCount, 0, kMainNumberSlots);
    for (int j = 0; j < draws; ++j) {
        const NUMSTRUCT& draw = plan.window[static_cast<std::size_t>(j)];
        const int word = j / 64;
        const uint64_t bit = 1ULL << (j % 64);
        m_validBits[static_cast<std::size_t>(word)] |= bit;
        if (m_positional) {
            for (int position = 0; position < std::min(m_n, kMainNumberSlots); ++position)
                m_window[(static_cast<std::size_t>(position) * 64 + draw.numbers[position]) * m_windowWords + word] |= bit;
        } else {
            for (int i = 0; i < mainCount; ++i)
                m_window[static_cast<std::size_t>(draw.numbers[i]) * m_windowWords + word] |= bit;
        }
        const int bankerRepeats = m_positional ? 0 : std::popcount(drawMask(draw, plan.context.mainCount) & m_bankers);
        for (int p = 0; p < m_planes; ++p) {
            if (bankerRepeats >> p & 1)
                m_bankerPlanes[static_cast<std::size_t>(word) * m_planes + p] |= bit;
        }
    }
}

// Draws whose count (bit-sliced over the planes) is at least `threshold`.
uint64_t FastFilterKernel::atLeast(const uint64_t* planes, int64_t threshold) const
{
    if (threshold <= 0)
        return ~0ULL;
    if (threshold >= (int64_t{1} << m_planes))
        return 0;
    uint64_t greater = 0, equal = ~0ULL;
    for (int p = m_planes - 1; p >= 0; --p) {
        if (threshold >> p & 1) {
            equal &= planes[p];
        } else {
            greater |= equal & planes[p];
            equal &= ~planes[p];
        }
    }
    return greater | equal;
}

bool FastFilterKernel::passesWindow(const uint8_t* free)
{
    if (m_windowConstant)
        return m_mostRepeat.passes(0);
    bool reachedMin = m_mostRepeat.lo <= 0;
    uint64_t* planes = m_scratch.data();
    for (int w = 0; w < m_windowWords; ++w) {
        std::copy_n(&m_bankerPlanes[static_cast<std::size_t>(w) * m_planes], m_planes, planes);
        for (int j = 0; j < m_n; ++j) {
            uint64_t carry = m_window[(static_cast<std::size_t>(j) * m_stride + free[j]) * m_windowWords + w];
            for (int p = 0; carry != 0 && p < m_planes; ++p) {
                const uint64_t next = planes[p] & carry;
                planes[p] ^= carry;
                carry = next;
            }
        }
        const uint64_t valid = m_validBits[static_cast<std::size_t>(w)];
        if (atLeast(planes, m_mostRepeat.hi + 1) & valid)
            return false;
        if (!reachedMin && (atLeast(planes, m_mostRepeat.lo) & valid))
            reachedMin = true;
    }
    return reachedMin;
}

bool FastFilterKernel::passes(const uint8_t* free)
{
    uint64_t set = 0, repeated = 0, w0 = 0, w1 = 0, w2 = 0;
    int64_t sum = 0, oddSum = 0;
    unsigned tails = m_bankerTails;
    for (int j = 0; j < m_n; ++j) {
        const unsigned x = free[j];
        const uint64_t* lanes = &m_lanes[(static_cast<std::size_t>(j) * m_stride + x) * kLaneWords];
        w0 += lanes[0];
        w1 += lanes[1];
        w2 += lanes[2];
        sum += x;
        oddSum += m_oddValue[x];
        tails |= m_tailBit[x];
        const uint64_t bit = 1ULL << x;
        repeated |= set & bit;
        set |= bit;
    }
    if (m_sumOn && (sum < m_sumLo || sum > m_sumHi))
        return false;
    if (m_oddSum.on && !m_oddSum.passes(oddSum))
        return false;
    // Each lane of (w | H) - lo keeps its high bit when count >= lo, and of (hi | H) - w when count <= hi.
    if (m_laneOn[0] && ((((w0 | kHighBits) - m_laneLo[0]) & (m_laneHi[0] - w0) & kHighBits) != kHighBits))
        return false;
    if (m_laneOn[1] && ((((w1 | kHighBits) - m_laneLo[1]) & (m_laneHi[1] - w1) & kHighBits) != kHighBits))
        return false;
    if (m_laneOn[2] && ((((w2 | kHighBits) - m_laneLo[2]) & (m_laneHi[2] - w2) & kHighBits) != kHighBits))
        return false;
    if (m_tailSame.on && !m_tailSame.passes(m_total - std::popcount(tails)))
        return false;

    const uint64_t all = set | m_bankers;
    const int lowest = all ? std::countr_zero(all) : 0;
    const int highest = all ? highestBit(all) : 0;
    if (m_firstLast.on) {
        const int spacing = m_positional ? (m_n > 0 ? std::abs(free[m_n - 1] - free[0]) : 0) : highest - lowest;
        if (!m_firstLast.passes(spacing))
            return false;
    }
    if (m_anySpacing) {
        uint8_t merged[64];
        const uint8_t* x = free;
        if (!m_positional && m_bankers != 0) {
            int count = 0;
            for (uint64_t rest = all; rest != 0; rest &= rest - 1)
                merged[count++] = static_cast<uint8_t>(std::countr_zero(rest));
            x = merged;
        }
        for (int i = 0; i < 5; ++i) {
            if (m_spacing[i].on && !m_spacing[i].passes(std::abs(x[m_spacingB[i] - 1] - x[m_spacingA[i] - 1])))
                return false;
        }
    }
    if (m_span.on && !m_span.passes(highest - lowest))
        return false;
    if (m_success.on) {
        const int count = m_repeatsAllowed ? std::popcount(repeated | (set & m_bankers))
                                           : m_bankerPairs + std::popcount(set & ((set >> 1) | m_bankerNeighbours));
        if (!m_success.passes(count))
            return false;
    }
    if (m_ac.on) {
        uint64_t differences = 0;
        for (uint64_t rest = all; rest != 0; rest &= rest - 1)
            differences |= all >> std::countr_zero(rest);
        int distinct = std::popcount(differences & ~1ULL);
        if (m_positional)
            distinct += repeated != 0 ? 1 : 0;
        if (!m_ac.passes(m_positional ? distinct - 1 : distinct - (m_total - 1)))
            return false;
    }
    if (m_ordinaryAdjoint && !m_adjoint.passes(std::popcount(m_latest & ((all << 1) | (all >> 1)))))
        return false;
    return !m_windowOn || passesWindow(free);
}

void FastFilterKernel::run(const uint8_t* combinations, uint8_t* levels, int64_t begin, int64_t end, uint8_t step,
                           int64_t& candidates, int64_t& survivors)
{
    const uint8_t next = static_cast<uint8_t>(step + 1);
    int64_t counted = 0, passed = 0;
    for (int64_t c = begin; c < end; ++c) {
        if (levels[c] < step)
            continue;
        ++counted;
        const bool ok = passes(combinations + c * m_n);
        levels[c] = ok ? next : step;
        passed += ok;
    }
    candidates += counted;
    survivors += passed;
}

} // namespace sarvello
