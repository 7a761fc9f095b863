#pragma once

class QAbstractItemView;

namespace sarvello {

// Select all and Invert selection act on whichever list view is active; a list that allows only one selected row
// is left alone. Both return false when they did nothing.
bool selectAllRows(QAbstractItemView* view);
bool invertRowSelection(QAbstractItemView* view);

} // namespace sarvello
