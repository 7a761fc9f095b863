/*
 * Shows a CPoolStatic ball pool sized to the open type's main pool, preselects the given numbers
 * and reads the picks back as numbers. Numbers and balls differ by the type's numberBase: the
 * constructor subtracts the base to pick balls, and numbers() adds it back and sorts.
 */
#include "reduction/ui/CGroupDlg.h"

#include "controls/ui/CPoolStatic.h"
#include "core/TypeContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvello {

CGroupDlg::CGroupDlg(const TypeContext& type, const std::vector<uint8_t>& numbers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CGroupDlg"));
    setWindowTitle(QStringLiteral("分组号码设定"));
    const int balls = type.type().poolSize;
    const int base = type.flags().numberBase;
    m_pool = new CPoolStatic(type, this);
    m_pool->setObjectName(QStringLiteral("groupPool"));
    m_pool->setNumberBase(base);
    BallPool& pool = m_pool->pool();
    pool.setBallCount(balls);
    // Ten per line and the line count rounded up, at least one: 33 balls give (33 + 9) / 10 = 4,
    // and 0 balls still give 1.
    pool.setLayout(10, std::max(1, (balls + 9) / 10));
    // Every ball may be picked while bankers and specials are off, so the group is a plain set of
    // numbers.
    pool.setMaxPicks(balls);
    pool.setMaxBankers(0);
    pool.setMaxSpecials(0);
    for (const uint8_t number : numbers) {
        // A number that falls outside 0..balls-1 once the base is removed is skipped silently
        // rather than rejected.
        const int ball = number - base;
        if (ball >= 0 && ball < balls)
            m_pool->add(ball, BallPick);
    }
    m_pool->sizeToFit();
    // Fixed to its fitted size so that the dialog layout cannot stretch or squeeze the pool.
    m_pool->setFixedSize(m_pool->sizeHint());

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pool);
    layout->addLayout(buttons);
}

std::vector<uint8_t> CGroupDlg::numbers() const
{
    std::vector<uint8_t> result;
    for (const int ball : m_pool->pool().picks())
        result.push_back(static_cast<uint8_t>(ball + m_pool->numberBase()));
    // Sorted so that callers get ascending numbers whatever order picks() yields them in.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace sarvello
