/*
 * Maps the stored kind byte to LotteryKind and derives pool names, captions and flags for each
 * kind. Values outside the enum's range become nullopt. The caption and pool-name functions then
 * fall back to the Lotto case, while deriveKindFlags keeps the flags it was given.
 */
#include "core/LotteryKind.h"

#include "core/GbkText.h"

namespace sarvello {

std::optional<LotteryKind> lotteryKind(int stored)
{
    // Any value from 0 up to Positional is accepted as a kind.
    if (stored < 0 || stored > static_cast<int>(LotteryKind::Positional))
        return std::nullopt;
    return static_cast<LotteryKind>(stored);
}

std::optional<std::pair<QString, QString>> ownPoolNames(int kind)
{
    // An unknown kind is handled as Lotto and so has no separate pool.
    switch (lotteryKind(kind).value_or(LotteryKind::Lotto)) {
    case LotteryKind::DoubleColour:
        return std::pair{QStringLiteral("红球"), QStringLiteral("蓝球")};
    case LotteryKind::GoldSilver:
        return std::pair{QStringLiteral("银球"), QStringLiteral("金球")};
    case LotteryKind::TwoStep:
        return std::pair{QStringLiteral("一步区"), QStringLiteral("二步区")};
    case LotteryKind::SuperLotto:
        return std::pair{QStringLiteral("前区"), QStringLiteral("后区")};
    default:
        return std::nullopt;
    }
}

bool hasOwnSpecialPool(int kind)
{
    // True for exactly four kinds: DoubleColour, GoldSilver, TwoStep and SuperLotto.
    return ownPoolNames(kind).has_value();
}

KindFlags deriveKindFlags(uint8_t kind, const KindFlags& previous)
{
    const std::optional<LotteryKind> known = lotteryKind(kind);
    // An unknown kind keeps the previous flags unchanged.
    if (!known)
        return previous;
    switch (*known) {
    case LotteryKind::Lotto:
        return {0, 0, 0, 0, 1};
    case LotteryKind::Digits:
        return {0, 1, 1, 1, 0};
    case LotteryKind::Positional:
        return {0, 1, 1, 1, 1};
    // Every known kind not listed above gets this same flag set.
    default:
        return {1, 0, 1, 0, 1};
    }
}

QString mainNumbersCaption(uint8_t kind)
{
    switch (lotteryKind(kind).value_or(LotteryKind::Lotto)) {
    case LotteryKind::DoubleColour:
        return QStringLiteral("红色球");
    case LotteryKind::GoldSilver:
        return QStringLiteral("银球");
    case LotteryKind::TwoStep:
        return QStringLiteral("一步区");
    // Kinds not listed, including SuperLotto and unknown values, get the general caption.
    default:
        return QStringLiteral("正选号码");
    }
}

QString specialNumberCaption(uint8_t kind)
{
    switch (lotteryKind(kind).value_or(LotteryKind::Lotto)) {
    case LotteryKind::DoubleColour:
        return QStringLiteral("蓝色球");
    case LotteryKind::GoldSilver:
        return QStringLiteral("金球");
    case LotteryKind::TwoStep:
        return QStringLiteral("二步区");
    default:
        return QStringLiteral("特别号");
    }
}

QString typeName(const TYPESTRUCT& type)
{
    // The name is read as GBK and bounded by the array's size, so a name without a NUL still stops
    // at its end.
    return gbkField(type.name, sizeof type.name);
}

} // namespace sarvello
