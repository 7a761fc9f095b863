#pragma once

#include "reduction/NumberSet.h"
#include "reduction/ResultIndex.h"

#include <QAbstractScrollArea>

#include <memory>

class QHeaderView;
class QStandardItemModel;

namespace sarvello {

// The virtual list "Result": one column, one line per result row, its text made only when the row is painted, so the
// list holds nothing per row beyond the result's own index.
class CResultListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CResultListView(QWidget* parent = nullptr);

    // Shows the rows of `set`; the list keeps the set alive while it shows it.
    void setRows(std::shared_ptr<const NumberSet> set, const ResultIndex* rows, bool positional);
    void clearRows();

    int64_t rowCount() const { return m_rows ? m_rows->rowCount() : 0; }
    // The text of a row as painted.
    QString rowText(int64_t row) const;
    int64_t currentRow() const { return m_current; }
    void setCurrentRow(int64_t row);
    int64_t firstVisibleRow() const;
    int rowHeight() const { return m_rowHeight; }
    QHeaderView* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    int visibleRows() const;

    std::shared_ptr<const NumberSet> m_set;
    const ResultIndex* m_rows = nullptr;
    bool m_positional = false;
    int64_t m_current = -1;
    int m_rowHeight = 16;
    QHeaderView* m_header = nullptr;
    QStandardItemModel* m_headerModel = nullptr;
};

} // namespace sarvello
