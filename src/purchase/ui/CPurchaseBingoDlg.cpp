/*
 * Lists each draw of the history by its issue text in a combo box, each item keeping its row index
 * as data, and preselects the last row. After the dialog closes, selectedDraw maps the chosen
 * item's row back through the same history. Only a reference to that history is kept, so it must
 * outlive the dialog.
 */
#include "purchase/ui/CPurchaseBingoDlg.h"

#include "core/DrawHistory.h"
#include "history/HistoryText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace sarvello {

CPurchaseBingoDlg::CPurchaseBingoDlg(const DrawHistory& history, const TYPESTRUCT& type, QWidget* parent)
    : QDialog(parent), m_history(history), m_issues(new QComboBox(this))
{
    setObjectName(QStringLiteral("dialog%1").arg(kTemplateId));
    setWindowTitle(QStringLiteral("对奖"));
    auto* hint
        = new QLabel(QStringLiteral("提示：先在号码管理中输入本期中奖号码，然后在此选择该期期号进行对奖。"), this);
    hint->setWordWrap(true);
    m_issues->setObjectName(QStringLiteral("issueList"));
    m_issues->setMaxVisibleItems(20);
    // The issue column's text, in the list's row order; each item remembers its row.
    for (int row = 0; row < history.count(); ++row)
        m_issues->addItem(historyCellText(history.draw(row), ColIssue, type), row);
    // With an empty history the index is -1, so no item is current.
    m_issues->setCurrentIndex(history.count() - 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(hint, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("该期期号："), this), 1, 0);
    layout->addWidget(m_issues, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(360);
}

std::optional<NUMSTRUCT> CPurchaseBingoDlg::selectedDraw() const
{
    // The row comes from the item's data, not from the combo index. No current item gives invalid
    // data, so -1, so nothing.
    const int row = m_issues->currentData().isValid() ? m_issues->currentData().toInt() : -1;
    if (row < 0 || row >= m_history.count())
        return std::nullopt;
    return m_history.draw(row);
}

} // namespace sarvello
