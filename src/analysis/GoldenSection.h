#pragma once

#include "analysis/AnalysisType.h"
#include "core/Records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// The golden section chart: every row ranks the pool by weights gathered from the five draws before it and rotates
// that ranking by a shift taken from the draw just before it.

// `value` wrapped into 0 ... size - 1, however far outside it lies (numbers of a damaged file reach 255).
int wrapIntoPool(int value, int size);

// The weights one draw gives each pool index (number - numberBase): every main number a adds 4 to the indices of
// its window a - numberBase - a/2 ... a - numberBase + a/2, wrapped into the pool; bytes, counted modulo 256.
std::vector<uint8_t> goldWeights(const AnalysisType& type, const NUMSTRUCT& draw);

// The shift a row takes from the draw before it: 0.618 times its special number when the type has one (truncated),
// else the average of its main numbers (integer division).
int goldShift(const AnalysisType& type, const NUMSTRUCT& previous);

// The pool indices ranked by `sums`, largest first, by the chart's exchange sort (ties do not keep the natural
// order).
std::vector<int> goldExchangeOrder(std::span<const int> sums);

// The weights of every draw of a history, poolSize bytes per draw, built once per update.
class GoldTable {
public:
    GoldTable() = default;
    GoldTable(const AnalysisType& type, std::span<const NUMSTRUCT> draws);

    const AnalysisType& type() const { return m_type; }
    int drawCount() const { return m_drawCount; }
    std::span<const uint8_t> weights(int row) const
    {
        return {m_weights.data() + static_cast<std::size_t>(row) * pool(), pool()};
    }

    // What row `row` shows (row drawCount is the "下一期" row): the shift and the ranked indices.
    struct Row {
        int shift = 0;
        std::vector<int> order; // pool indices, ranked
        // The number shown in `column`.
        int shownAt(int column, int numberBase) const;
        // The column of number `v`, or -1 when the ranking does not hold it.
        int columnOf(int v, int numberBase) const;
    };
    Row row(int row, std::span<const NUMSTRUCT> draws) const;

private:
    std::size_t pool() const { return static_cast<std::size_t>(m_type.poolSize > 0 ? m_type.poolSize : 0); }

    AnalysisType m_type;
    int m_drawCount = 0;
    std::vector<uint8_t> m_weights;
};

} // namespace sarvello
