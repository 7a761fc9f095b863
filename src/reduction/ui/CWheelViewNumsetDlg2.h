#pragma once

#include "reduction/ui/CWheelViewNumsetPanel.h"

#include <vector>

namespace sarvello {

// The number-set panel of positional kinds: one row of digits per position, and a row for the special number when
// the type has one. Generation takes every choice of one digit per position.
class CWheelViewNumsetDlg2 : public CWheelViewNumsetPanel {
    Q_OBJECT

public:
    static constexpr int kMaxPositions = 8;

    explicit CWheelViewNumsetDlg2(const TypeContext& type, QWidget* parent = nullptr);

    GenerationRequest generationRequest() const override;
    void clearPicks() override;

    int positionCount() const { return static_cast<int>(m_rows.size()); }
    CPoolStatic* positionPool(int position) const { return m_rows[static_cast<std::size_t>(position)]; }
    CPoolStatic* specialRow() const { return m_special; }
    // "全" of a row: every digit of that position.
    void pickRow(int position);

private:
    CPoolStatic* makeRow(int balls);

    std::vector<CPoolStatic*> m_rows;
    CPoolStatic* m_special = nullptr;
};

} // namespace sarvello
