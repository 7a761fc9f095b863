#pragma once

#include "analysis/AnalysisType.h"
#include "core/Records.h"
#include "purchase/PurchaseSources.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// The measures of one draw against the draw before it, one per row of the statistics list.
struct STATDATA {
    int32_t total = 0;
    int32_t oddSum = 0;
    int32_t oddCount = 0;
    int32_t acValue = 0;
    int32_t bigCount = 0;
    int32_t smallCount = 0;
    int32_t remainderCount[3] = {0, 0, 0};
    int8_t repeats[20]; // numbers repeated from the previous draw, by slot; -1 empty
    int8_t runs[20]; // consecutive numbers, or equal numbers for kinds with repeats; -1 empty
    const NUMSTRUCT* draw = nullptr;
    int32_t numberCount = 0; // k: the counted numbers (the main numbers, plus one with the special)
};

// The measures of `draw` with `previous` (null for the first draw). With `includeSpecial` and a type that has a
// special number, the draw's special number is counted too. Numbers are read as signed bytes.
STATDATA computeStatData(
    const AnalysisType& type, const NUMSTRUCT& draw, const NUMSTRUCT* previous, bool includeSpecial);

// The cell texts of the list's columns 1 ("奇数和"), 3 ("平均值"), 8 (repeats) and 9 (runs).
QString oddSumText(const STATDATA& data);
QString averageText(const STATDATA& data);
QString repeatsText(const AnalysisType& type, const STATDATA& data);
QString runsText(const AnalysisType& type, const STATDATA& data);

// The largest AC value of k counted numbers: the full length of the AC bar (0: no bar).
int acBarMaximum(const AnalysisType& type, int k);

// The draw record of the "下一期" row: the selection's main numbers in the order held and its first special, or
// false when the selection does not hold exactly `mainCount` main numbers.
bool nextDrawRecord(const AnalysisType& type, const NextDrawSelection& selection, NUMSTRUCT& record);

// The per-number summary under the list, over the last `window` rows (0: every row).
struct NumberSummary {
    std::vector<int> occurrences; // one per pool number, as shown
    std::vector<int> repeats;
    std::vector<int> runs;
    std::array<int, 3> totals{}; // the grand totals of the three rows
    std::array<QString, 3> averages; // "平均": each total divided by the pool size, "%.1f"
};
NumberSummary summarizeNumbers(
    const AnalysisType& type, std::span<const STATDATA> rows, int window, bool includeSpecial);

// The rows of the statistics list: one STATDATA per draw in history order and the "下一期" row, with the largest
// total that scales the total bars.
class StatisticsRows {
public:
    void rebuild(const AnalysisType& type, std::span<const NUMSTRUCT> draws, bool includeSpecial);
    // Recomputes only the "下一期" row from the selection, against the last draw.
    void updateNext(const NextDrawSelection& selection);

    const AnalysisType& type() const { return m_type; }
    bool includeSpecial() const { return m_includeSpecial; }
    const std::vector<STATDATA>& rows() const { return m_rows; }
    int drawCount() const { return static_cast<int>(m_rows.size()); }
    // Row drawCount() is "下一期": null while the selection is not a whole draw.
    const STATDATA* row(int index) const;
    const NUMSTRUCT* draw(int index) const;
    // At least 1: the bars of column 2 are this long at full width.
    int maxTotal() const { return m_maxTotal; }

private:
    AnalysisType m_type;
    bool m_includeSpecial = false;
    std::span<const NUMSTRUCT> m_draws;
    std::vector<STATDATA> m_rows;
    NUMSTRUCT m_nextDraw{};
    STATDATA m_next;
    bool m_hasNext = false;
    int m_maxTotal = 1;
    int m_maxTotalHistory = 1;
};

// The window sizes of the drop-down "最近": "10期" ... "全部" (0).
inline constexpr std::array<int, 6> kSummaryWindows = {10, 20, 30, 50, 100, 0};

} // namespace sarvello
