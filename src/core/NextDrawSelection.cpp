/*
 * Compares selections slot by slot and stores the shared selection, emitting changed only when the
 * new value differs from the stored one.
 */
#include "core/NextDrawSelection.h"

#include <algorithm>
#include <iterator>

namespace sarvello {

bool operator==(const NextDrawSelection& a, const NextDrawSelection& b)
{
    // All ten slots of each array are compared, not just the first count.
    return a.mainCount == b.mainCount && a.specialCount == b.specialCount
        && std::equal(std::begin(a.main), std::end(a.main), std::begin(b.main))
        && std::equal(std::begin(a.special), std::end(a.special), std::begin(b.special));
}

NextDrawSelectionModel::NextDrawSelectionModel(QObject* parent) : QObject(parent) { }

void NextDrawSelectionModel::setSelection(const NextDrawSelection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit changed();
}

} // namespace sarvello
