/*
 * Builds the fixed-height info panel: a thin progress bar, a grid with the read-only count and
 * total fields, the price spin box, and a line with the step and the removed bets. The count field
 * is the only store of the count. count() parses it back, and updateTotal() recomputes the total
 * whenever the count is set or the price changes.
 */
#include "reduction/ui/CWheelViewResultInfoDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sarvello {

CWheelViewResultInfoDlg::CWheelViewResultInfoDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CWheelViewResultInfoDlg"));
    setFixedHeight(kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(2);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(8);
    // The result panel's setProgress() replaces this range with 0 to 1000.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 0, 6, 0);
    grid->setVerticalSpacing(2);
    layout->addLayout(grid);
    auto readOnly = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setFixedWidth(84);
        edit->setFixedHeight(20);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    m_count = readOnly(QStringLiteral("count"));
    m_total = readOnly(QStringLiteral("total"));
    m_price = new QSpinBox(this);
    m_price->setObjectName(QStringLiteral("price"));
    // The price is in whole units, 1 to 99, starting at 2.
    m_price->setRange(1, 99);
    m_price->setValue(2);
    m_price->setFixedWidth(52);
    m_price->setFixedHeight(20);
    grid->addWidget(new QLabel(QStringLiteral("号码总数："), this), 0, 0);
    grid->addWidget(m_count, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("注"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("每注："), this), 0, 3);
    grid->addWidget(m_price, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("元"), this), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("总共投资："), this), 1, 0);
    grid->addWidget(m_total, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("元"), this), 1, 2);
    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("step"));
    m_removed = new QLabel(this);
    m_removed->setObjectName(QStringLiteral("removed"));
    auto* steps = new QHBoxLayout;
    steps->addWidget(m_step);
    steps->addSpacing(12);
    steps->addWidget(m_removed);
    steps->addStretch();
    // The step line spans all seven columns; column 6 takes the extra width, so the fields stay on
    // the left.
    grid->addLayout(steps, 2, 0, 1, 7);
    grid->setColumnStretch(6, 1);

    connect(m_price, &QSpinBox::valueChanged, this, [this] { updateTotal(); });
    // The panel starts at step 0 with the removed line hidden.
    setStep(0);
    setRemoved(-1);
}

void CWheelViewResultInfoDlg::setCount(int64_t count)
{
    // A negative count empties the field, and updateTotal() then empties the total.
    m_count->setText(count >= 0 ? QString::number(count) : QString());
    updateTotal();
}

int64_t CWheelViewResultInfoDlg::count() const
{
    bool ok = false;
    // An empty or non-numeric field reads as -1.
    const qlonglong value = m_count->text().toLongLong(&ok);
    return ok ? value : -1;
}

void CWheelViewResultInfoDlg::setStep(int step)
{
    m_step->setText(QStringLiteral("第 %1 步").arg(step));
}

void CWheelViewResultInfoDlg::setRemoved(int64_t removed)
{
    m_removed->setText(removed >= 0 ? QStringLiteral("上次过滤去掉 %1 注").arg(removed) : QString());
}

QString CWheelViewResultInfoDlg::totalText() const
{
    return m_total->text();
}

QString CWheelViewResultInfoDlg::stepText() const
{
    return m_step->text();
}

QString CWheelViewResultInfoDlg::removedText() const
{
    return m_removed->text();
}

void CWheelViewResultInfoDlg::updateTotal()
{
    // Empty when either the count or the price is no valid number.
    const int64_t bets = count();
    const bool priceOk = m_price->hasAcceptableInput();
    // Example: 12 bets at price 2 show 24. The product is 64-bit.
    m_total->setText(bets >= 0 && priceOk ? QString::number(bets * m_price->value()) : QString());
}

} // namespace sarvello
