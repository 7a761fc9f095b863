#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace sarvello {

// The cold-number panel: the window of recent draws and the rule that makes a number cold. Changing either runs the
// cold-number pick again.
class CIQLenghaoSetDlg : public QWidget {
    Q_OBJECT

public:
    // Positional kinds have no rule: their digits are cold below the mean of each position.
    explicit CIQLenghaoSetDlg(bool positional, QWidget* parent = nullptr);

    int window() const;
    int marginPercent() const;
    QComboBox* windowList() const { return m_window; }
    QComboBox* ruleList() const { return m_rule; }

signals:
    void changed();

private:
    QComboBox* m_window = nullptr;
    QComboBox* m_rule = nullptr;
};

} // namespace sarvello
