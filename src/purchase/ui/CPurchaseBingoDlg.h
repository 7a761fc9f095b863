#pragma once

#include "core/Records.h"

#include <QDialog>

#include <optional>

class QComboBox;

namespace sarvello {

class DrawHistory;

// "对奖": picks the draw the purchase list is checked against, by its issue as the history list shows it. The
// newest row is preselected.
class CPurchaseBingoDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 228;

    CPurchaseBingoDlg(const DrawHistory& history, const TYPESTRUCT& type, QWidget* parent = nullptr);

    QComboBox* issueList() const { return m_issues; }
    // The draw of the chosen issue; nothing when the list is empty or nothing is chosen.
    std::optional<NUMSTRUCT> selectedDraw() const;

private:
    const DrawHistory& m_history;
    QComboBox* m_issues;
};

} // namespace sarvello
