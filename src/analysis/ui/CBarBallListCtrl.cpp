/*
 * A read-only three-row table: one label column, one column per pool number and an average column.
 * setType rebuilds the headers and creates an item in every cell. showSummary writes texts into
 * those items, so it depends on setType having run for the same type. count and average read the
 * texts back.
 */
#include "analysis/ui/CBarBallListCtrl.h"

#include <QHeaderView>

namespace sarvello {

CBarBallListCtrl::CBarBallListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("ballList"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultSectionSize(20);
    setShowGrid(true);
}

void CBarBallListCtrl::setType(const AnalysisType& type)
{
    clear();
    // Example: a pool of 33 gives 35 columns, so number index i sits in column i + 1.
    setColumnCount(type.poolSize + 2);
    setRowCount(3);
    QStringList headers{QStringLiteral("号码")};
    for (int i = 0; i < type.poolSize; ++i)
        headers << QString::number(i + type.numberBase);
    headers << QStringLiteral("平均");
    setHorizontalHeaderLabels(headers);
    setColumnWidth(0, 64);
    for (int i = 1; i <= type.poolSize; ++i)
        setColumnWidth(i, 32);
    setColumnWidth(type.poolSize + 1, 48);
    const QString names[3] = {QStringLiteral("出现次数"), QStringLiteral("重号次数"),
        type.positional ? QStringLiteral("同号次数") : QStringLiteral("连号次数")};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Every cell gets an item, because showSummary calls setText on items without checking
            // them.
            auto* item = new QTableWidgetItem(c == 0 ? names[r] : QString());
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
            item->setForeground(c == 0 ? QColor(200, 0, 100) : QColor(Qt::black));
            if (r == 1)
                item->setBackground(QColor(200, 255, 200));
            setItem(r, c, item);
        }
    }
}

void CBarBallListCtrl::showSummary(const NumberSummary& summary)
{
    const std::vector<int>* rows[3] = {&summary.occurrences, &summary.repeats, &summary.runs};
    for (int r = 0; r < 3; ++r) {
        const std::vector<int>& counts = *rows[r];
        // Stops before the last column, so a longer count vector cannot overwrite the "平均" text.
        for (std::size_t i = 0; i < counts.size() && int(i) + 1 < columnCount(); ++i)
            item(r, int(i) + 1)->setText(QString::number(counts[i]));
        if (columnCount() > 1)
            item(r, columnCount() - 1)->setText(summary.averages[std::size_t(r)]);
    }
}

QString CBarBallListCtrl::count(int row, int index) const
{
    const QTableWidgetItem* cell = item(row, index + 1);
    // Before setType no item exists, and the result is then an empty string.
    return cell ? cell->text() : QString();
}

QString CBarBallListCtrl::average(int row) const
{
    const QTableWidgetItem* cell = item(row, columnCount() - 1);
    return cell ? cell->text() : QString();
}

} // namespace sarvello
