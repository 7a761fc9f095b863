/*
 * A header view whose section widths switch between fixed and user-resizable through setLocked.
 */
#include "controls/ui/CLockableHeader.h"

namespace sarvello {

CLockableHeader::CLockableHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) { }

void CLockableHeader::setLocked(bool locked)
{
    m_locked = locked;
    setSectionResizeMode(locked ? QHeaderView::Fixed : QHeaderView::Interactive);
}

} // namespace sarvello
