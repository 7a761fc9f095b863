#pragma once

#include "core/LotteryKind.h"
#include "core/Records.h"

#include <QString>

#include <vector>

namespace sarvello {

// Draws as CSV: a header row, then issue, the main numbers, special, sales, the four prize fields, year, month, day,
// hour, minute. A field the draw does not hold is an empty cell.
QString drawsToCsv(const TYPESTRUCT& type, const std::vector<NUMSTRUCT>& draws);

struct CsvMergeResult {
    int added = 0;
    int changed = 0;
    std::vector<int> rejectedLines; // 1-based line numbers of the input
};

// Merges draws read from such a CSV into `draws`: each row is checked against the type, then compared with the
// draw of the same issue; identical rows are dropped, differing rows replace it, new issues are added. The result
// stays in the history list's order.
CsvMergeResult mergeCsvDraws(
    const TYPESTRUCT& type, const KindFlags& flags, const QString& csv, std::vector<NUMSTRUCT>& draws);

} // namespace sarvello
