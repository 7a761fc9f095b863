/*
 * Implements a digit-only spin field that may be left empty. value() parses the trimmed edit text
 * and reports FilterSettings::kInvalid whenever isFieldNumber rejects it, and setValue does the
 * reverse by writing an empty edit for kInvalid. The arrows step within [m_min, m_max] and start
 * from m_min when the edit holds no number. Validation rejects non-digits and over-long text but
 * never holds typed numbers to the range.
 */
#include "reduction/ui/CFilterField.h"

#include "reduction/FilterKeys.h"
#include "reduction/FilterSettings.h"

#include <QLineEdit>

#include <algorithm>

namespace sarvello {

CFilterField::CFilterField(int min, int max, int chars, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(min), m_max(max), m_chars(chars)
{
    lineEdit()->setMaxLength(chars);
    setAlignment(Qt::AlignRight);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

int CFilterField::value() const
{
    const QString text = lineEdit()->text().trimmed();
    return isFieldNumber(text, m_chars) ? text.toInt() : FilterSettings::kInvalid;
}

void CFilterField::setValue(int value)
{
    lineEdit()->setText(value == FilterSettings::kInvalid ? QString() : QString::number(value));
}

void CFilterField::setRange(int min, int max)
{
    m_min = min;
    // A max below min collapses the range to the single value min, e.g. setRange(5, 3) gives 5..5.
    m_max = std::max(min, max);
}

QValidator::State CFilterField::validate(QString& input, int&) const
{
    // Digits only; an empty edit is allowed and simply holds no number.
    if (input.size() > m_chars)
        return QValidator::Invalid;
    for (const QChar c : input) {
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

// Nothing to repair: validate only ever returns Invalid or Acceptable, never Intermediate, so
// every accepted edit stays as typed.
void CFilterField::fixup(QString&) const { }

void CFilterField::stepBy(int steps)
{
    const int current = value();
    // An empty field jumps to m_min on either arrow; otherwise the step is clamped, e.g. 9 stepped
    // by 3 in 0..10 gives 10.
    const int next = current == FilterSettings::kInvalid ? m_min : std::clamp(current + steps, m_min, m_max);
    setValue(next);
    // Selects the new text so that digits typed next replace it.
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled CFilterField::stepEnabled() const
{
    const int current = value();
    // With no number both arrows stay enabled, so either one can fill the field with m_min.
    if (current == FilterSettings::kInvalid)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (current < m_max)
        enabled |= StepUpEnabled;
    if (current > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize CFilterField::sizeHint() const
{
    const QSize hint = QAbstractSpinBox::sizeHint();
    // Width of at least two zero digits in the current font, plus a fixed 30 pixels; the height
    // stays the one Qt computes.
    const int digits = fontMetrics().horizontalAdvance(QString(std::max(m_chars, 2), u'0'));
    return {digits + 30, hint.height()};
}

} // namespace sarvello
