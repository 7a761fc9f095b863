/*
 * Builds the golden section chart's rankings. goldWeights spreads each draw's main numbers over
 * windows of pool indices, and GoldTable stores those weights for every draw. row() sums the
 * weights of up to five preceding draws, ranks the indices with goldExchangeOrder and takes a
 * shift from the previous draw with goldShift. Row then maps between columns and numbers by
 * rotating the ranking by that shift.
 */
#include "analysis/GoldenSection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sarvello {

int wrapIntoPool(int value, int size)
{
    if (size <= 0)
        return 0;
    const int r = value % size;
    // C++ % keeps the sign of value, so a negative remainder is lifted: -3 in a pool of 33 gives
    // 30.
    return r < 0 ? r + size : r;
}

std::vector<uint8_t> goldWeights(const AnalysisType& type, const NUMSTRUCT& draw)
{
    const int pool = std::max(type.poolSize, 0);
    std::vector<uint8_t> weights(static_cast<std::size_t>(pool), 0);
    if (pool == 0)
        return weights;
    for (int i = 0; i < type.mainSlots(); ++i) {
        const int a = draw.numbers[i];
        const int h = a / 2;
        const int centre = a - type.numberBase;
        // a = 10 with base 1 gives centre 9 and h 5, so indices 4 ... 14 each get 4 added.
        for (int c = centre + h; c >= centre - h; --c)
            weights[static_cast<std::size_t>(wrapIntoPool(c, pool))] += 4;
    }
    return weights;
}

int goldShift(const AnalysisType& type, const NUMSTRUCT& previous)
{
    if (type.hasSpecial())
        return static_cast<int>(std::trunc(0.618 * static_cast<int8_t>(previous.specialNumber)));
    const int n = type.mainSlots();
    if (n == 0)
        return 0;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += previous.numbers[i];
    return sum / n;
}

std::vector<int> goldExchangeOrder(std::span<const int> sums)
{
    std::vector<int> order(sums.size());
    std::iota(order.begin(), order.end(), 0);
    const std::size_t n = order.size();
    for (std::size_t j = 1; j < n; ++j) {
        for (std::size_t k = j; k < n; ++k) {
            if (sums[static_cast<std::size_t>(order[j - 1])] < sums[static_cast<std::size_t>(order[k])])
                std::swap(order[j - 1], order[k]);
        }
    }
    return order;
}

GoldTable::GoldTable(const AnalysisType& type, std::span<const NUMSTRUCT> draws)
    : m_type(type), m_drawCount(static_cast<int>(draws.size()))
{
    m_weights.reserve(draws.size() * pool());
    for (const NUMSTRUCT& draw : draws) {
        const std::vector<uint8_t> w = goldWeights(type, draw);
        m_weights.insert(m_weights.end(), w.begin(), w.end());
    }
}

GoldTable::Row GoldTable::row(int row, std::span<const NUMSTRUCT> draws) const
{
    Row result;
    std::vector<int> sums(pool(), 0);
    const int last = std::min(row, m_drawCount);
    // Row 10 sums draws 5 ... 9, while row 0 sums nothing and leaves every index at 0.
    for (int r = std::max(0, row - 5); r < last; ++r) {
        const std::span<const uint8_t> w = weights(r);
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += w[i];
    }
    if (row > 0 && row - 1 < static_cast<int>(draws.size()))
        result.shift = goldShift(m_type, draws[static_cast<std::size_t>(row - 1)]);
    result.order = goldExchangeOrder(sums);
    return result;
}

int GoldTable::Row::shownAt(int column, int numberBase) const
{
    const int size = static_cast<int>(order.size());
    // Rotates the ranking right by shift: with shift 7 and 33 indices, column 7 shows order[0],
    // the top-ranked index.
    return size == 0 ? numberBase : order[static_cast<std::size_t>(wrapIntoPool(column - shift, size))] + numberBase;
}

int GoldTable::Row::columnOf(int v, int numberBase) const
{
    const auto it = std::find(order.begin(), order.end(), v - numberBase);
    if (it == order.end())
        return -1;
    return wrapIntoPool(static_cast<int>(it - order.begin()) + shift, static_cast<int>(order.size()));
}

} // namespace sarvello
