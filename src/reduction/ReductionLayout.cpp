/*
 * Places the three panels from the client size: the result panel's width is clamped, and the rest
 * of the width and height is shared out as equal gaps.
 */
#include "reduction/ReductionLayout.h"

#include <algorithm>

namespace sarvello {

ReductionLayout ReductionLayout::compute(QSize client, QSize panel, QSize sheet, int scrollBarWidth)
{
    const int W = client.width(), H = client.height();
    const int resultWidth = std::clamp(W - panel.width() - scrollBarWidth, 260, 350);
    // Client 1000 wide, panel 500, bar 20: the result panel is 350 wide and g = (1000 − 500 − 350)
    // / 4 = 37, giving one gap at the left, two between the panels and one at the right.
    const int g = std::max(0, (W - panel.width() - resultWidth) / 4);
    const int h = std::max(0, (H - panel.height() - sheet.height()) / 3);
    ReductionLayout layout;
    layout.panel = QRect(QPoint(g, h), panel);
    layout.sheet = QRect(QPoint(g, 2 * h + panel.height()), sheet);
    layout.result = QRect(3 * g + panel.width(), h, resultWidth, panel.height() + sheet.height() + h);
    const QRect all = layout.panel.united(layout.sheet).united(layout.result);
    layout.extent = QSize(all.right() + 1, all.bottom() + 1);
    return layout;
}

} // namespace sarvello
