#pragma once

#include "analysis/AnalysisType.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// How often each pool number was drawn over a window of the newest draws: per main position (cells 0 ... 9) and as
// the special number (cell 10). Rows are the pool numbers, row v - numberBase.
class ProbabilityCounts {
public:
    static constexpr int kCells = 20;
    static constexpr int kSpecialCell = 10;

    ProbabilityCounts() = default;
    // `window` draws from the newest back (0: every draw); the special number counts only with `includeSpecial`.
    ProbabilityCounts(const AnalysisType& type, std::span<const NUMSTRUCT> draws, int window, bool includeSpecial);

    int rows() const { return static_cast<int>(m_cells.size()); }
    int cell(int row, int cell) const { return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)]; }
    // "出现次数": the row's main positions, and its special count when it was included.
    int total(int row) const;
    int largestTotal() const;
    int largestInCell(int cell) const;
    bool includesSpecial() const { return m_includeSpecial; }

private:
    std::vector<std::array<int32_t, kCells>> m_cells;
    bool m_includeSpecial = false;
};

} // namespace sarvello
