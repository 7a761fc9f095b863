#pragma once

#include <QFont>

namespace sarvello {

// The fonts of the report lists: "宋体" at 12 pixels, falling back to an installed CJK font, and its fixed-pitch
// copy used by the list views.
QFont listFont();
QFont fixedListFont();

} // namespace sarvello
