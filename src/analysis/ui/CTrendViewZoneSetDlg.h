#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace sarvello {

// "区间设置": the numbers of the four zones of the trend chart. "应用" and "确定" take them only when they add up
// to the pool; "应用" hands them to the chart at once.
class CTrendViewZoneSetDlg : public QDialog {
    Q_OBJECT

public:
    using Apply = std::function<void(const std::array<int, 4>&)>;

    CTrendViewZoneSetDlg(const std::array<int, 4>& zones, int poolSize, Apply apply, QWidget* parent = nullptr);

    std::array<int, 4> zones() const;
    QSpinBox* field(int zone) const { return m_fields[static_cast<std::size_t>(zone)]; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* okButton() const { return m_ok; }
    QString sumText() const;

    void accept() override;

private:
    bool applyZones();
    void fieldsChanged();

    int m_poolSize;
    Apply m_applyZones;
    std::array<QSpinBox*, 4> m_fields{};
    QLabel* m_sum = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_appliedUnchanged = false;
};

} // namespace sarvello
