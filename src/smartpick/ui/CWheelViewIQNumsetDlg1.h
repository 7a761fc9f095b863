#pragma once

#include "reduction/ui/CWheelViewNumsetPanel.h"

class QLabel;

namespace sarvello {

// The number-set panel of the smart pick view for kinds without positions: the pools and the ball count of the
// reduction view's panel, without its wheel lists. Every combination of the chosen numbers is generated, with the
// numbers per bet the view asks for (the type's main count unless set).
class CWheelViewIQNumsetDlg1 : public CWheelViewNumsetPanel {
    Q_OBJECT

public:
    explicit CWheelViewIQNumsetDlg1(const TypeContext& type, QWidget* parent = nullptr);

    GenerationRequest generationRequest() const override;
    void clearPicks() override;

    int numbersPerBet() const { return m_numbersPerBet; }
    void setNumbersPerBet(int K) { m_numbersPerBet = K; }
    // The cold-number mode shows no special pool.
    void setSpecialPoolShown(bool shown);
    // Empties the main pool and picks `numbers`, each ball lighting up for a moment as it is picked.
    void selectNumbers(const std::vector<int>& numbers);

private:
    int m_numbersPerBet = 0;
    QLabel* m_count = nullptr;
};

} // namespace sarvello
