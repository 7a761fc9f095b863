/*
 * Shows one result: a CResultListView that takes the stretch, with the info panel under it.
 * showResult() takes the set, rebuilds the owned ResultIndex rows while moving the progress bar,
 * passes the list the set and a pointer to those rows, and then sets the bet count and the step. A
 * null set clears everything.
 */
#include "reduction/ui/CWheelViewResultDlg.h"

#include "reduction/ui/CResultListView.h"
#include "reduction/ui/CWheelViewResultInfoDlg.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace sarvello {

CWheelViewResultDlg::CWheelViewResultDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CWheelViewResultDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_list = new CResultListView(this);
    m_info = new CWheelViewResultInfoDlg(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_info);
}

void CWheelViewResultDlg::showResult(std::shared_ptr<const NumberSet> set, bool positional, bool randomSpecial)
{
    // The list holds a pointer to m_rows, so it is emptied before the rows are rebuilt.
    m_list->clearRows();
    m_set = std::move(set);
    if (!m_set) {
        clearResult();
        return;
    }
    // The rebuild reports its progress through setProgress(), so the bar moves while the rows are
    // built.
    m_rows.rebuild(*m_set, randomSpecial, [this](int64_t position, int64_t total) { setProgress(position, total); });
    m_list->setRows(m_set, &m_rows, positional);
    // In random-special mode every combination is one bet, whatever the number of specials.
    m_info->setCount(m_set->count <= 0 ? 0 : randomSpecial ? m_rows.rowCount() : m_set->shownCount());
    m_info->setStep(m_set->step);
    setProgress(0, 0);
}

void CWheelViewResultDlg::clearResult()
{
    m_list->clearRows();
    m_rows.clear();
    m_set.reset();
    // -1 empties the count field, and with it the total, and hides the removed line.
    m_info->setCount(-1);
    m_info->setStep(0);
    m_info->setRemoved(-1);
    setProgress(0, 0);
}

void CWheelViewResultDlg::setProgress(int64_t position, int64_t total)
{
    QProgressBar* bar = m_info->progressBar();
    // The bar counts in ints; large totals are scaled to per mille.
    if (total <= 0) {
        bar->setValue(0);
        return;
    }
    // The range is set on each positive total. Example: position 500000 of 1000000 gives 500, and
    // 250 of 1000000 gives 0. A total of 0 or less only resets the value.
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(position * 1000 / total));
}

} // namespace sarvello
