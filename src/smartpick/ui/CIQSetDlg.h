#pragma once

#include <QWidget>

class QLineEdit;
class QSlider;

namespace sarvello {

// The settings panel of the smart pick: the number of bets to draw, "自行设置注数:" (1 ... 100 on its arrows, any
// text typed).
class CIQSetDlg : public QWidget {
    Q_OBJECT

public:
    explicit CIQSetDlg(QWidget* parent = nullptr);

    QLineEdit* betCountEdit() const { return m_bets; }
    QString betCountText() const;
    void setBetCountText(const QString& text);

private:
    void stepBy(int steps);

    QLineEdit* m_bets = nullptr;
    QSlider* m_precision = nullptr;
};

} // namespace sarvello
