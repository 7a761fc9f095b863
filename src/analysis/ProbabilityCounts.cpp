/*
 * Counts how often each pool number was drawn in the newest `window` draws, at each main position
 * and as the special number. The constructor fills one row per pool number, and the query methods
 * sum or scan those rows.
 */
#include "analysis/ProbabilityCounts.h"

#include <algorithm>
#include <numeric>

namespace sarvello {

ProbabilityCounts::ProbabilityCounts(
    const AnalysisType& type, std::span<const NUMSTRUCT> draws, int window, bool includeSpecial)
    : m_cells(static_cast<std::size_t>(std::max(type.poolSize, 0))), m_includeSpecial(includeSpecial)
{
    for (auto& row : m_cells)
        row.fill(0);
    const int count = static_cast<int>(draws.size());
    // A window of 0 or less means every draw. Example: window 50 with 30 draws visits 30.
    const int visited = window > 0 ? std::min(window, count) : count;
    // The special number counts only when it was asked for and the type has one.
    const bool special = includeSpecial && type.hasSpecial();
    // Walks back from the last element. Example: count 30 and visited 10 give r = 29 down to 20.
    for (int r = count - 1; r >= count - visited; --r) {
        const NUMSTRUCT& draw = draws[static_cast<std::size_t>(r)];
        for (int i = 0; i < type.mainSlots(); ++i) {
            // Numbers outside the pool are skipped, so the row index below stays within the rows.
            if (type.inPool(draw.numbers[i]))
                ++m_cells[static_cast<std::size_t>(draw.numbers[i] - type.numberBase)][static_cast<std::size_t>(i)];
        }
        if (special && type.inPool(draw.specialNumber))
            ++m_cells[static_cast<std::size_t>(draw.specialNumber - type.numberBase)][kSpecialCell];
    }
}

int ProbabilityCounts::total(int row) const
{
    const auto& cells = m_cells[static_cast<std::size_t>(row)];
    // Without the special number the sum stops before kSpecialCell. With it, all kCells cells are
    // summed.
    return std::accumulate(cells.begin(), cells.begin() + (m_includeSpecial ? kCells : kSpecialCell), 0);
}

int ProbabilityCounts::largestTotal() const
{
    // Starting at 0 makes a table with no rows report 0.
    int largest = 0;
    for (int r = 0; r < rows(); ++r)
        largest = std::max(largest, total(r));
    return largest;
}

int ProbabilityCounts::largestInCell(int cell) const
{
    int largest = 0;
    for (const auto& row : m_cells)
        largest = std::max(largest, row[static_cast<std::size_t>(cell)]);
    return largest;
}

} // namespace sarvello
