#pragma once

#include "reduction/ui/CWheelViewNumsetPanel.h"

class QComboBox;
class QLabel;

namespace sarvello {

// The number-set panel of ordinary kinds: numbers and bankers in the main pool, the specials of kinds with their
// own pool, numbers per bet K ("选") and the guarantee T ("保") of the wheel.
class CWheelViewNumsetDlg1 : public CWheelViewNumsetPanel {
    Q_OBJECT

public:
    // Reads the header of the wheel table at `wheelTablePath` (whls.vrw in the program directory when empty).
    explicit CWheelViewNumsetDlg1(
        const TypeContext& type, QWidget* parent = nullptr, const QString& wheelTablePath = {});

    GenerationRequest generationRequest() const override;
    void clearPicks() override;

    int numbersPerBet() const;
    int guarantee() const;
    void setNumbersPerBet(int K);
    void setGuarantee(int T);
    QComboBox* numbersPerBetList() const { return m_kList; }
    QComboBox* guaranteeList() const { return m_tList; }

    // The "保" entries for K and v chosen numbers: K alone when v exceeds the table's maxV, else 2 ... min(maxT,
    // K - 1), and K itself only when the list reached K - 1.
    static QList<int> guaranteeEntries(int K, int chosen, int maxV, int maxT);

private:
    void rebuildGuarantees();

    QString m_wheelTablePath;
    int m_maxV = 0;
    int m_maxT = 0;
    QComboBox* m_kList = nullptr;
    QComboBox* m_tList = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace sarvello
