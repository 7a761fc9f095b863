#pragma once

#include <QAbstractSpinBox>

namespace sarvello {

// A number field of the filter pages: an edit that takes up to a fixed number of digits and spin arrows over a
// fixed range. Unlike a spin box it keeps an emptied or unfinished edit as it is: such a field holds no valid number,
// which switches its row off for a run and leaves its stored value alone.
class CFilterField : public QAbstractSpinBox {
    Q_OBJECT

public:
    CFilterField(int min, int max, int chars, QWidget* parent = nullptr);

    // The number held, or FilterSettings::kInvalid.
    int value() const;
    // kInvalid empties the edit.
    void setValue(int value);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int maxChars() const { return m_chars; }
    void setRange(int min, int max);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_min;
    int m_max;
    int m_chars;
};

} // namespace sarvello
