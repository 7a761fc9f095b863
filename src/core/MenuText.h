#pragma once

#include <QString>

namespace sarvello {

// `text` as a menu item shows it: ampersands doubled, so none of them turns into an accelerator.
QString literalMenuText(const QString& text);

// The text of item `number` (1-based) of a recent list's menu: "&1 " .. "&9 ", "1&0 ", then the number without an
// accelerator, followed by `text` shown as it is.
QString recentMenuText(int number, const QString& text);

} // namespace sarvello
