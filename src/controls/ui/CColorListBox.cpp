/*
 * A list widget with alternating row colours, white and light green by default.
 */
#include "controls/ui/CColorListBox.h"

namespace sarvello {

CColorListBox::CColorListBox(QWidget* parent) : QListWidget(parent)
{
    setAlternatingRowColors(true);
    setRowColors(QColor(255, 255, 255), QColor(230, 245, 235));
}

void CColorListBox::setRowColors(const QColor& even, const QColor& odd)
{
    QPalette p = palette();
    // Base paints even rows and AlternateBase odd ones.
    p.setColor(QPalette::Base, even);
    p.setColor(QPalette::AlternateBase, odd);
    setPalette(p);
}

} // namespace sarvello
