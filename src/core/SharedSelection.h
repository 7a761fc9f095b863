#pragma once

#include "core/NextDrawSelection.h"

namespace sarvello {

// Compatibility accessor, to be removed once every caller takes the document's NextDrawSelectionModel: the selection
// of the most recently made document (a detached one when there is none). Writing through it announces nothing.
NextDrawSelection& nextDrawSelection();

} // namespace sarvello
