/*
 * Maps result-list rows to (combination, special) pairs. rebuild() collects the indices of
 * combinations whose level reaches the set's step, or none when every combination is in the
 * result, and then fixes the row count. combinationOf() and specialOf() derive each row's pair
 * from those indices, either from a drawn special per combination or by dividing the row by the
 * number of specials. purchaseRows() lists the pair of every row.
 */
#include "reduction/ResultIndex.h"

#include "core/RandomSource.h"

#include <algorithm>

namespace sarvello {

namespace {

constexpr int64_t kProgressEvery = 256;

} // namespace

void ResultIndex::clear()
{
    m_all = false;
    m_count = 0;
    // Swapping with an empty vector releases the capacity, which clear() alone would keep and
    // memoryBytes() would still count.
    std::vector<int32_t>().swap(m_combinations);
    std::vector<uint8_t>().swap(m_drawnSpecial);
    m_specials = 0;
    m_randomSpecial = false;
    m_rows = 0;
}

void ResultIndex::rebuild(const NumberSet& set, bool randomSpecial, const Progress& progress, const Random& random)
{
    clear();
    if (set.count <= 0)
        return;
    m_count = set.count;
    m_specials = static_cast<int>(set.specials.size());
    m_randomSpecial = randomSpecial && m_specials > 0;
    // With no levels or a zero step every combination is shown, so no index list is built.
    m_all = set.levels.empty() || set.step == 0;
    if (!m_all) {
        const auto threshold = static_cast<uint8_t>(std::min(set.step, NumberSet::kMaxStep));
        m_combinations.reserve(static_cast<std::size_t>(set.resultCount()));
        const uint8_t* levels = set.levels.data();
        for (int32_t c = 0; c < set.count; ++c) {
            if (levels[c] >= threshold)
                m_combinations.push_back(c);
            // Progress is reported every 262144 combinations (256 × 1024).
            if (progress && c % (kProgressEvery * 1024) == 0)
                progress(c, set.count);
        }
    }
    const int64_t combinations = combinationCount();
    if (m_randomSpecial) {
        m_drawnSpecial.resize(static_cast<std::size_t>(combinations));
        for (int64_t i = 0; i < combinations; ++i) {
            const int r = random ? random() : randomSource().next();
            // r = 32767 gives the index j, which is taken as the first special.
            const int index = m_specials * r / RandomSource::kMax;
            m_drawnSpecial[static_cast<std::size_t>(i)] = static_cast<uint8_t>(index >= m_specials ? 0 : index);
        }
        m_rows = combinations;
    } else {
        // Without random specials each combination takes one row per special, or one row when
        // there are none: 10 combinations and 4 specials give 40 rows.
        m_rows = combinations * std::max(m_specials, 1);
    }
    if (progress)
        progress(0, set.count);
}

int32_t ResultIndex::combinationOf(int64_t row) const
{
    // With 3 specials, row 7 is the combination at index 2 of the result, paired with special 1 (7
    // % 3).
    const int64_t i = m_randomSpecial || m_specials == 0 ? row : row / m_specials;
    return m_all ? static_cast<int32_t>(i) : m_combinations[static_cast<std::size_t>(i)];
}

int ResultIndex::specialOf(int64_t row) const
{
    if (m_specials == 0)
        return -1;
    if (m_randomSpecial)
        return m_drawnSpecial[static_cast<std::size_t>(row)];
    return static_cast<int>(row % m_specials);
}

ResultRows ResultIndex::purchaseRows() const
{
    ResultRows rows;
    rows.reserve(static_cast<std::size_t>(m_rows));
    for (int64_t r = 0; r < m_rows; ++r)
        rows.push_back({combinationOf(r), specialOf(r)});
    return rows;
}

std::size_t ResultIndex::memoryBytes() const
{
    return m_combinations.capacity() * sizeof(int32_t) + m_drawnSpecial.capacity();
}

BetSource betSourceOf(const NumberSet& set)
{
    BetSource source;
    source.k = set.freeCount;
    source.betTable = set.combinations.empty() ? nullptr : set.combinations.data();
    source.betTotal = set.count;
    source.f = set.bankerCount;
    source.fixedNumbers = set.bankers.empty() ? nullptr : set.bankers.data();
    source.specialCandidates = set.specials.empty() ? nullptr : set.specials.data();
    source.specialCount = static_cast<int32_t>(set.specials.size());
    source.useSpecials = set.specials.empty() ? 0 : 1;
    return source;
}

} // namespace sarvello
