#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;

namespace sarvello {

// The information panel under a result list: the progress bar along its top edge, the bet count, the price per bet
// (1 ... 99 元), the total, the reduction step and how many bets the last run removed.
class CWheelViewResultInfoDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 80;

    explicit CWheelViewResultInfoDlg(QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progress; }
    QSpinBox* priceSpin() const { return m_price; }

    // The bet count; -1 shows nothing.
    void setCount(int64_t count);
    // The count as shown, or -1 when the field holds no number.
    int64_t count() const;
    void setStep(int step);
    // Bets removed by the last run; -1 hides the line.
    void setRemoved(int64_t removed);
    QString totalText() const;
    QString stepText() const;
    QString removedText() const;

private:
    void updateTotal();

    QProgressBar* m_progress = nullptr;
    QLineEdit* m_count = nullptr;
    QSpinBox* m_price = nullptr;
    QLineEdit* m_total = nullptr;
    QLabel* m_step = nullptr;
    QLabel* m_removed = nullptr;
};

} // namespace sarvello
