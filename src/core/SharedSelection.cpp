#include "core/SharedSelection.h"

namespace sarvello {

NextDrawSelection& nextDrawSelection()
{
    static NextDrawSelection selection;
    return selection;
}

void resetSharedSelections()
{
    // Assigning a new value empties the selection without any signal, since no model is involved.
    nextDrawSelection() = NextDrawSelection{};
}

} // namespace sarvello
