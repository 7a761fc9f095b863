#pragma once

#include <QRect>
#include <QSize>

namespace sarvello {

// Where the reduction view puts its three panels in a client area: the number-set panel at the top left, the filter
// sheet under it and the result panel on the right, with the free space shared out as gaps.
struct ReductionLayout {
    QRect panel;
    QRect sheet;
    QRect result;
    QSize extent; // what the scroll area scrolls over

    // `client` is the client size, `scrollBarWidth` that of a vertical scroll bar.
    static ReductionLayout compute(QSize client, QSize panel, QSize sheet, int scrollBarWidth);
};

} // namespace sarvello
