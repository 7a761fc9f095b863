/*
 * Builds the zone dialog as a grid of four spin boxes, a running sum label and three buttons, and
 * keeps one flag, m_appliedUnchanged, that records whether the current field values have already
 * been handed to the callback. Any field change updates the sum, re-enables "应用" and clears the
 * flag. "应用" and "确定" both go through applyZones(), which checks the values with zonesValid before
 * calling the callback. "确定" skips that step when the values were just applied and not touched
 * since.
 */
#include "analysis/ui/CTrendViewZoneSetDlg.h"

#include "analysis/TrendChart.h"
#include "core/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace sarvello {

CTrendViewZoneSetDlg::CTrendViewZoneSetDlg(const std::array<int, 4>& zones, int poolSize, Apply apply, QWidget* parent)
    : QDialog(parent), m_poolSize(poolSize), m_applyZones(std::move(apply))
{
    setWindowTitle(QStringLiteral("区间设置"));
    auto* layout = new QGridLayout(this);
    for (int z = 0; z < 4; ++z) {
        auto* field = new QSpinBox(this);
        field->setObjectName(QStringLiteral("zone%1").arg(z + 1));
        field->setRange(0, poolSize);
        // The initial value is set before valueChanged is connected, so fieldsChanged() does not
        // run while m_sum and m_apply are still null.
        field->setValue(zones[static_cast<std::size_t>(z)]);
        layout->addWidget(new QLabel(QStringLiteral("区间%1 号码数：").arg(z + 1), this), z, 0);
        layout->addWidget(field, z, 1);
        connect(field, &QSpinBox::valueChanged, this, &CTrendViewZoneSetDlg::fieldsChanged);
        m_fields[static_cast<std::size_t>(z)] = field;
    }
    m_sum = new QLabel(this);
    m_sum->setObjectName(QStringLiteral("sum"));
    layout->addWidget(new QLabel(QStringLiteral("总和："), this), 4, 0);
    layout->addWidget(m_sum, 4, 1);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    m_apply = new QPushButton(QStringLiteral("应用"), this);
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_apply);
    layout->addLayout(buttons, 5, 0, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &CTrendViewZoneSetDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CTrendViewZoneSetDlg::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (applyZones()) {
            m_appliedUnchanged = true;
            m_apply->setEnabled(false);
        }
    });
    // Fills the sum label once for the starting values; its side effect of enabling "应用" leaves
    // the button usable from the start.
    fieldsChanged();
    m_appliedUnchanged = false;
}

std::array<int, 4> CTrendViewZoneSetDlg::zones() const
{
    std::array<int, 4> z{};
    for (std::size_t i = 0; i < 4; ++i)
        z[i] = m_fields[i]->value();
    return z;
}

QString CTrendViewZoneSetDlg::sumText() const
{
    return m_sum->text();
}

void CTrendViewZoneSetDlg::fieldsChanged()
{
    int sum = 0;
    for (int v : zones())
        sum += v;
    // For example, zones 10, 10, 8, 5 with a pool of 35 show "33 / 35   x"; the mark disappears
    // only at an exact match.
    QString text = QStringLiteral("%1 / %2").arg(sum).arg(m_poolSize);
    if (sum != m_poolSize)
        text += QStringLiteral("   x");
    m_sum->setText(text);
    m_apply->setEnabled(true);
    m_appliedUnchanged = false;
}

bool CTrendViewZoneSetDlg::applyZones()
{
    // On rejection, nothing reaches the callback and the flag stays false, so the dialog stays
    // open.
    if (!zonesValid(zones(), m_poolSize)) {
        prompt().message(QStringLiteral("区间分配不正确！"), Prompt::Icon::Information, QStringLiteral("区间设置"));
        return false;
    }
    if (m_applyZones)
        m_applyZones(zones());
    return true;
}

void CTrendViewZoneSetDlg::accept()
{
    // After a successful "应用" with no edits since, the callback is not called a second time.
    if (m_appliedUnchanged || applyZones())
        QDialog::accept();
}

} // namespace sarvello
