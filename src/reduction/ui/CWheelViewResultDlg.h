#pragma once

#include "reduction/NumberSet.h"
#include "reduction/ResultIndex.h"

#include <QWidget>

#include <memory>

namespace sarvello {

class CResultListView;
class CWheelViewResultInfoDlg;

// The result panel of the reduction and the smart pick views: the virtual list "Result" over the rows of the current
// result, and the information panel under it. It owns the rows.
class CWheelViewResultDlg : public QWidget {
    Q_OBJECT

public:
    explicit CWheelViewResultDlg(QWidget* parent = nullptr);

    // Rebuilds the rows from the set's current result and shows them with the bet count. In random-special mode
    // each combination gets one row with a special drawn at random, and the count is that of the rows.
    void showResult(std::shared_ptr<const NumberSet> set, bool positional, bool randomSpecial = false);
    // An empty list and no count.
    void clearResult();

    const ResultIndex& rows() const { return m_rows; }
    std::shared_ptr<const NumberSet> set() const { return m_set; }
    CResultListView* list() const { return m_list; }
    CWheelViewResultInfoDlg* info() const { return m_info; }
    // Moves the progress bar: `position` of `total`.
    void setProgress(int64_t position, int64_t total);

private:
    std::shared_ptr<const NumberSet> m_set;
    ResultIndex m_rows;
    CResultListView* m_list = nullptr;
    CWheelViewResultInfoDlg* m_info = nullptr;
};

} // namespace sarvello
