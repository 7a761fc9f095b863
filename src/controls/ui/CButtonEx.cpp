/*
 * A push button whose tool tip defaults to its text and whose text colours can be set per state.
 */
#include "controls/ui/CButtonEx.h"

namespace sarvello {

CButtonEx::CButtonEx(const QString& text, QWidget* parent, const QString& toolTip) : QPushButton(text, parent)
{
    setToolTip(toolTip.isEmpty() ? text : toolTip);
}

void CButtonEx::setTextColors(const QColor& normal, const QColor& disabled)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, normal);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, normal);
    // Active and inactive share the normal colour.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    setPalette(p);
}

} // namespace sarvello
