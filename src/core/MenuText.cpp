/*
 * Builds menu item text: ampersands in user text are doubled so they show as themselves, and
 * recent-list items get a numbered accelerator prefix.
 */
#include "core/MenuText.h"

namespace sarvello {

QString literalMenuText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QString recentMenuText(int number, const QString& text)
{
    const QString shown = literalMenuText(text);
    if (number >= 1 && number <= 9)
        return QStringLiteral("&%1 ").arg(number) + shown;
    // Item 10 puts its accelerator on the 0, since a single key cannot be 10; from 11 on the
    // number is shown without one.
    if (number == 10)
        return QStringLiteral("1&0 ") + shown;
    return QStringLiteral("%1 ").arg(number) + shown;
}

} // namespace sarvello
