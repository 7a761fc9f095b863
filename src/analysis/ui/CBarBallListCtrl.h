#pragma once

#include "analysis/DrawStatistics.h"

#include <QTableWidget>

namespace sarvello {

// The per-number summary under the statistics list: "出现次数", "重号次数" and "连号次数" (positional types:
// "同号次数") under every pool number, and their averages.
class CBarBallListCtrl : public QTableWidget {
    Q_OBJECT

public:
    explicit CBarBallListCtrl(QWidget* parent = nullptr);

    void setType(const AnalysisType& type);
    void showSummary(const NumberSummary& summary);
    // The text under pool number `index` (0-based) in `row`, and the "平均" text of a row.
    QString count(int row, int index) const;
    QString average(int row) const;
};

} // namespace sarvello
