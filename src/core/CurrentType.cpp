/*
 * Maps a type's kind to its flags and to the captions of its number pools, holds the single shared
 * current-type state, and reads a type's name from its stored GBK bytes.
 */
#include "core/CurrentType.h"

#include "core/GbkText.h"

namespace sarvello {

KindFlags deriveKindFlags(uint8_t kind, const KindFlags& previous)
{
    switch (kind) {
    case 0:
        return {0, 0, 0, 0, 1};
    case 1:
    case 3:
    case 4:
    case 5:
        return {1, 0, 1, 0, 1};
    case 2:
        return {0, 1, 1, 1, 0};
    case 6:
        return {0, 1, 1, 1, 1};
    default:
        // A kind outside 0–6 returns the caller's previous flags, so deriveFlags on an unknown
        // kind leaves CurrentType::flags unchanged.
        return previous;
    }
}

void CurrentType::reset()
{
    curType = TYPESTRUCT{};
    curTypePath.clear();
    flags = {};
}

CurrentType& currentType()
{
    // A function-local static, created on the first call and shared by every caller afterwards.
    static CurrentType state;
    return state;
}

QString mainNumbersCaption(uint8_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("红色球");
    case 3:
        return QStringLiteral("银球");
    case 4:
        return QStringLiteral("一步区");
    default:
        return QStringLiteral("正选号码");
    }
}

QString specialNumberCaption(uint8_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("蓝色球");
    case 3:
        return QStringLiteral("金球");
    case 4:
        return QStringLiteral("二步区");
    default:
        return QStringLiteral("特别号");
    }
}

QString typeName(const TYPESTRUCT& type)
{
    return gbkField(type.name, sizeof type.name);
}

} // namespace sarvello
