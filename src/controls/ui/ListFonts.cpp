/*
 * Builds both list fonts from one recipe that differs only in the fallback families and the
 * fixed-pitch hint, so the two fonts always share size and weight.
 */
#include "controls/ui/ListFonts.h"

#include <QStringList>

namespace sarvello {

namespace {

QFont makeListFont(bool fixedPitch)
{
    QFont font(QStringLiteral("宋体"));
    // Qt tries these families in order, so these three names come before the CJK fallbacks
    // appended below.
    QStringList families{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")};
    families += fixedPitch
        ? QStringList{QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC")}
        : QStringList{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
    font.setFamilies(families);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    if (fixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

} // namespace

QFont listFont()
{
    return makeListFont(false);
}

QFont fixedListFont()
{
    return makeListFont(true);
}

} // namespace sarvello
