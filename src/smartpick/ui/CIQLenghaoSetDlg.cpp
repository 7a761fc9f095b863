/*
 * Builds the cold-number settings panel from the two drop-down tables, with each item carrying its
 * window or margin as item data. A change of either list is forwarded as changed(). window() and
 * marginPercent() read those data values back for the cold-number selection.
 */
#include "smartpick/ui/CIQLenghaoSetDlg.h"

#include "smartpick/SmartPick.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sarvello {

CIQLenghaoSetDlg::CIQLenghaoSetDlg(bool positional, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CIQLenghaoSetDlg"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(235, 245, 255));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* group = new QGroupBox(QStringLiteral("冷号统计设置"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("统计最近期数:"), group), 0, 0);
    m_window = new QComboBox(group);
    m_window->setObjectName(QStringLiteral("coldWindow"));
    for (const int window : kColdWindows)
        m_window->addItem(QStringLiteral("%1期").arg(window), window);
    grid->addWidget(m_window, 0, 1);
    auto* ruleLabel = new QLabel(QStringLiteral("冷号规则:"), group);
    grid->addWidget(ruleLabel, 1, 0);
    m_rule = new QComboBox(group);
    m_rule->setObjectName(QStringLiteral("coldRule"));
    for (const int margin : kColdMargins) {
        // Margin 0 is labelled as plain below-mean; the other items show the margin being
        // subtracted.
        m_rule->addItem(margin == 0 ? QStringLiteral("小于均值") : QStringLiteral("小于均值-%1%").arg(margin), margin);
    }
    grid->addWidget(m_rule, 1, 1);
    grid->setColumnStretch(2, 1);
    ruleLabel->setVisible(!positional);
    m_rule->setVisible(!positional);
    layout->addWidget(group);
    setFixedWidth(420);
    // The height is fixed after the rule row is hidden or shown, so a positional panel comes out
    // shorter.
    setFixedHeight(sizeHint().height());

    connect(m_window, &QComboBox::currentIndexChanged, this, &CIQLenghaoSetDlg::changed);
    connect(m_rule, &QComboBox::currentIndexChanged, this, &CIQLenghaoSetDlg::changed);
}

int CIQLenghaoSetDlg::window() const
{
    return m_window->currentData().toInt();
}

int CIQLenghaoSetDlg::marginPercent() const
{
    // isVisibleTo(this) checks only the rule list's own hidden state. So a positional panel gives
    // 0 even while the whole panel is hidden, and an ordinary one still gives its margin.
    return m_rule->isVisibleTo(this) ? m_rule->currentData().toInt() : 0;
}

} // namespace sarvello
