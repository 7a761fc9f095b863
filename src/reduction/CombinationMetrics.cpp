/*
 * Computes the measures of one combination by their plain definitions. The constructor stores the
 * bankers and free numbers and builds the merged list that nearly every measure walks: positional
 * kinds keep only the free numbers, in position order, and other kinds merge the bankers in and
 * sort. MeasureContext::of copies the lottery type and kind flags that the measures read. The draw
 * measures compare against one NUMSTRUCT and read at most kMainNumberSlots of its numbers, and
 * largestRepeat takes the largest repeatsWith over the last draws of a history.
 */
#include "reduction/CombinationMetrics.h"

#include <algorithm>
#include <set>

namespace sarvello {

namespace {

// The draw's main numbers as a set: a draw number counts at most once.
std::set<int> drawNumbers(const NUMSTRUCT& draw, int mainCount)
{
    std::set<int> numbers;
    // mainCount is clamped to 0 ... kMainNumberSlots, so a negative count gives an empty set and a
    // count that is too large never reads past the slots.
    for (int i = 0; i < std::clamp(mainCount, 0, kMainNumberSlots); ++i)
        numbers.insert(draw.numbers[i]);
    return numbers;
}

} // namespace

MeasureContext MeasureContext::of(const TYPESTRUCT& type, const KindFlags& flags)
{
    MeasureContext context;
    context.numberBase = flags.numberBase;
    context.poolSize = type.poolSize;
    context.mainCount = type.mainCount;
    context.positional = flags.positional != 0;
    context.repeatsAllowed = flags.repeatsAllowed != 0;
    return context;
}

CombinationMetrics::CombinationMetrics(
    const MeasureContext& context, std::span<const uint8_t> bankers, std::span<const uint8_t> free)
    : m_context(context), m_bankers(bankers.begin(), bankers.end()), m_free(free.begin(), free.end())
{
    // For positional kinds the bankers stay out of the merged list, so the sums, counts and
    // spacings there cover the free numbers alone.
    m_merged = m_free;
    if (!context.positional) {
        m_merged.insert(m_merged.end(), m_bankers.begin(), m_bankers.end());
        std::sort(m_merged.begin(), m_merged.end());
    }
}

int CombinationMetrics::sum() const
{
    int total = 0;
    for (const int x : m_merged)
        total += x;
    return total;
}

int CombinationMetrics::oddSum() const
{
    int total = 0;
    for (const int x : m_merged)
        total += x % 2 == 1 ? x : 0;
    return total;
}

int CombinationMetrics::oddCount() const
{
    return static_cast<int>(std::count_if(m_merged.begin(), m_merged.end(), [](int x) { return x % 2 == 1; }));
}

int CombinationMetrics::bigCount() const
{
    const int threshold = m_context.bigThreshold();
    return static_cast<int>(std::count_if(m_merged.begin(), m_merged.end(), [&](int x) { return x > threshold; }));
}

int CombinationMetrics::acValue() const
{
    std::set<int> differences;
    for (std::size_t i = 0; i < m_merged.size(); ++i) {
        for (std::size_t j = i + 1; j < m_merged.size(); ++j)
            differences.insert(std::abs(m_merged[i] - m_merged[j]));
    }
    const int distinct = static_cast<int>(differences.size());
    // Ordinary kinds subtract N - 1, so {1, 2, 3} (differences {1, 2}) gives 0 and {1, 2, 5}
    // (differences {1, 3, 4}) gives 1.
    return m_context.positional ? distinct - 1 : distinct - (size() - 1);
}

int CombinationMetrics::consecutiveCount() const
{
    const auto nextToBanker = [&](int x) {
        return std::any_of(m_bankers.begin(), m_bankers.end(), [x](int b) { return std::abs(b - x) == 1; });
    };
    // Adjacent banker pairs count, and so does each free number whose successor in the free list
    // is one higher or which lies next to a banker, at most once per free number: bankers {5} and
    // free {3, 4, 6} give 0 + 1 (3) + 1 (4, beside 5) + 1 (6, beside 5) = 3.
    int count = 0;
    for (std::size_t j = 1; j < m_bankers.size(); ++j)
        count += m_bankers[j] - m_bankers[j - 1] == 1 ? 1 : 0;
    const std::size_t n = m_free.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (m_free[i + 1] - m_free[i] == 1 || nextToBanker(m_free[i]))
            ++count;
    }
    if (n >= 1 && nextToBanker(m_free[n - 1]))
        ++count;
    return count;
}

int CombinationMetrics::sameNumberCount() const
{
    // Counts the distinct values that occur more than once, not the extra copies: {2, 2, 2, 5, 5}
    // gives 2.
    std::set<int> seen, repeated;
    for (const int x : m_merged) {
        if (!seen.insert(x).second)
            repeated.insert(x);
    }
    return static_cast<int>(repeated.size());
}

int CombinationMetrics::zoneCount(int lo, int hi) const
{
    return static_cast<int>(std::count_if(m_merged.begin(), m_merged.end(), [&](int x) { return lo <= x && x <= hi; }));
}

int CombinationMetrics::remainderCount(int divisor, int remainder) const
{
    if (divisor <= 0)
        return 0;
    return static_cast<int>(
        std::count_if(m_merged.begin(), m_merged.end(), [&](int x) { return x % divisor == remainder; }));
}

int CombinationMetrics::groupCount(std::span<const uint8_t> group) const
{
    return static_cast<int>(std::count_if(m_merged.begin(), m_merged.end(),
        [&](int x) { return std::find(group.begin(), group.end(), x) != group.end(); }));
}

int CombinationMetrics::firstLastSpacing() const
{
    if (m_merged.empty())
        return 0;
    // With no free numbers, 255 and 0 let the banker extremes replace both ends. With free numbers
    // in position order, the ends are the first and last positions, not the smallest and largest
    // numbers.
    int first = m_free.empty() ? 255 : m_free.front();
    int last = m_free.empty() ? 0 : m_free.back();
    if (!m_bankers.empty()) {
        first = std::min<int>(first, m_bankers.front());
        last = std::max<int>(last, m_bankers.back());
    }
    return std::abs(last - first);
}

int CombinationMetrics::spacing(int a, int b) const
{
    // Positions outside 1 ... size() give 0 instead of reading out of range.
    if (a < 1 || b < 1 || a > size() || b > size())
        return 0;
    return std::abs(m_merged[b - 1] - m_merged[a - 1]);
}

int CombinationMetrics::span() const
{
    if (m_merged.empty())
        return 0;
    const auto [low, high] = std::minmax_element(m_merged.begin(), m_merged.end());
    return *high - *low;
}

int CombinationMetrics::sameTailCount() const
{
    std::set<int> tails;
    for (const int x : m_merged)
        tails.insert(x % 10);
    // Counts the numbers whose last digit is already taken: {3, 13, 23, 7} has tails {3, 7},
    // giving 4 - 2 = 2.
    return size() - static_cast<int>(tails.size());
}

int CombinationMetrics::highTailCount() const
{
    return static_cast<int>(std::count_if(m_merged.begin(), m_merged.end(), [](int x) { return x % 10 >= 5; }));
}

int CombinationMetrics::repeatsWith(const NUMSTRUCT& draw) const
{
    int count = 0;
    if (m_context.positional) {
        // Positional kinds compare slot by slot and ignore the bankers; the loop stops at the
        // shorter of the free list and the draw's slots.
        for (std::size_t i = 0; i < m_free.size() && i < std::size_t(kMainNumberSlots); ++i)
            count += m_free[i] == draw.numbers[i] ? 1 : 0;
        return count;
    }
    // Each distinct draw number counts once, however often it appears in the combination.
    for (const int d : drawNumbers(draw, m_context.mainCount))
        count += std::find(m_merged.begin(), m_merged.end(), d) != m_merged.end() ? 1 : 0;
    return count;
}

int CombinationMetrics::neighboursOf(const NUMSTRUCT& draw) const
{
    int count = 0;
    if (m_context.positional) {
        for (std::size_t i = 0; i < m_free.size() && i < std::size_t(kMainNumberSlots); ++i)
            count += std::abs(m_free[i] - draw.numbers[i]) == 1 ? 1 : 0;
        return count;
    }
    // A draw number counts once if any combination number lies one above or below it, even when
    // numbers lie on both sides.
    for (const int d : drawNumbers(draw, m_context.mainCount)) {
        if (std::any_of(m_merged.begin(), m_merged.end(), [d](int x) { return std::abs(x - d) == 1; }))
            ++count;
    }
    return count;
}

int CombinationMetrics::largestRepeat(std::span<const NUMSTRUCT> history, int window) const
{
    // A negative window takes no draws, and a window larger than the history takes all of it; with
    // no draws taken the result is 0.
    const std::size_t taken = std::min<std::size_t>(history.size(), static_cast<std::size_t>(std::max(window, 0)));
    int largest = 0;
    for (std::size_t i = history.size() - taken; i < history.size(); ++i)
        largest = std::max(largest, repeatsWith(history[i]));
    return largest;
}

} // namespace sarvello
