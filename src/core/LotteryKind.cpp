#include "core/LotteryKind.h"

#include "core/GbkText.h"

namespace sarvello {

std::optional<LotteryKind> lotteryKind(uint8_t stored)
{
    if (stored > static_cast<uint8_t>(LotteryKind::Positional))
        return std::nullopt;
    return static_cast<LotteryKind>(stored);
}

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
        return previous;
    }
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
