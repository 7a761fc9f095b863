#pragma once

#include "analysis/AnalysisType.h"
#include "analysis/ChartGrid.h"
#include "core/RandomSource.h"
#include "core/Records.h"
#include "purchase/PurchaseSources.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sarvello {

// The options of the trend chart, as its menu and control bar set them.
struct TrendOptions {
    bool showSpecial = true; // "显示特别号"
    bool showDigits = true; // "显示数字"
    bool showMain = true; // separate special pools: main numbers (true) or special numbers
    bool zoneDisplay = true; // "分区显示"
    bool showOmission = false; // "显示遗漏"
    std::array<int, 4> zones{};
};

// The zones a pool of `poolSize` numbers starts with: three or four, left to right, adding up to the pool.
std::array<int, 4> initialZones(int poolSize);
// Zones the zone dialog accepts: each 0 ... poolSize and all together exactly the pool.
bool zonesValid(const std::array<int, 4>& zones, int poolSize);

// The trend chart's layout for a window `viewWidth` pixels wide. Rows are 18 pixels from y = 15, one per draw and
// the "下一期" row (row drawCount) last; the number columns start at x1, after the issue column x0 ... x1.
struct TrendLayout {
    static constexpr int kCell = 18;
    static constexpr int kTop = 15;
    static constexpr int kHeaderHeight = 16;

    int columns = 0;
    int chartWidth = 0;
    int issueWidth = 100;
    int x0 = 0;
    int x1 = 100;
    int totalWidth = 0;
    int drawCount = 0;

    static TrendLayout compute(const AnalysisType& type, int viewWidth, int drawCount);

    // Every draw row and the "下一期" row.
    ChartGrid grid() const { return ChartGrid{x1, kTop, kCell, kCell, columns, drawCount + 1}; }
    int nextRow() const { return drawCount; }
    // The size of the whole chart: the rows and a margin of 16 pixels below, the width of issue and number columns.
    QSize chartSize() const { return QSize(x0 + totalWidth, drawCount * kCell + 35 + 16); }
};

// The number columns of a type: positional types have one block of a label column and poolSize number columns
// per position (and one more for the special number); the others one column per pool number.
int trendColumnCount(const AnalysisType& type);
// The column of number `v` in block `block` (the position; mainCount for the special block of positional types).
int trendColumnOf(const AnalysisType& type, int block, int v);

// One ball of a row: its column and whether it is a special number.
struct TrendBall {
    int column;
    int number;
    bool special;
};
// The balls a row shows: the main numbers unless a separate special pool is shown, then the special number where
// the options show it. Numbers outside the pool are left out.
std::vector<TrendBall> trendBalls(const AnalysisType& type, const TrendOptions& options, const NUMSTRUCT& draw);
// The "下一期" row's draw: the selection's main slots and special slot 0.
NUMSTRUCT selectionDraw(const NextDrawSelection& selection);

// For "显示遗漏": how many draws have passed in each column since it last held a ball, for every row of the chart
// (the "下一期" row included).
class OmissionTable {
public:
    OmissionTable() = default;
    OmissionTable(const AnalysisType& type, const TrendOptions& options, std::span<const NUMSTRUCT> draws);

    int columns() const { return m_columns; }
    int rows() const { return m_columns > 0 ? static_cast<int>(m_values.size()) / m_columns : 0; }
    // Draws since the column last held a ball before `row` (row + 1 when it never did).
    int omission(int row, int column) const
    {
        return m_values[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns)
            + static_cast<std::size_t>(column)];
    }

private:
    int m_columns = 0;
    std::vector<int32_t> m_values;
};

// A click in the "下一期" row at `column`: picks or drops a number of the selection. True when it changed.
bool pickInNextRow(const AnalysisType& type, const TrendOptions& options, NextDrawSelection& selection, int column);
// "重新预测": every slot empty.
void clearSelection(NextDrawSelection& selection);
// "随机预测": a random selection of mainCount main numbers (ascending and distinct unless the kind says otherwise)
// and, when the type has one, a special number. False, leaving the selection as it was, when the pool cannot hold it.
bool randomSelection(const AnalysisType& type, RandomSource& random, NextDrawSelection& selection);
// Draws main slot `i` of `selection` at random, the slots before it drawn already: again while the number repeats one
// of them (unless the kind allows repeats), and with `ascending` moved in among them so that they stay in order.
void drawMainSlot(const AnalysisType& type, RandomSource& random, NextDrawSelection& selection, int i, bool ascending);

} // namespace sarvello
