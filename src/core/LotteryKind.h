#pragma once

#include "core/Records.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace sarvello {

// The game kinds a type can have (the byte `kind` of TYPESTRUCT).
enum class LotteryKind : uint8_t {
    Lotto = 0, // "乐透型": one pool, the special number is one more ball of it
    DoubleColour = 1, // "双色球": a separate special pool
    Digits = 2, // "传统型": one digit 0..9 per position
    GoldSilver = 3, // "金银彩"
    TwoStep = 4, // "两步彩"
    SuperLotto = 5, // "超级大乐透"
    Positional = 6, // accepted from files only: one number 1..pool per position
};

// The kind of a stored kind byte (or a kind chosen on a page), or nothing for an unknown one.
std::optional<LotteryKind> lotteryKind(int stored);

// Whether the kind draws its special number from a pool of its own, whose size is the type's `special`.
bool hasOwnSpecialPool(int kind);

// The short names of the two pools of such a kind, main pool first ("红球" and "蓝球", "银球" and "金球", "一步区"
// and "二步区", "前区" and "后区"); nothing for the other kinds.
std::optional<std::pair<QString, QString>> ownPoolNames(int kind);

// The flags that follow from a type's kind.
struct KindFlags {
    int separateSpecialPool = 0;
    int repeatsAllowed = 0;
    int specialApart = 0;
    int positional = 0;
    int numberBase = 0;
};

// Flags for `kind`; a kind above 6 is unknown and leaves `previous` as it was.
KindFlags deriveKindFlags(uint8_t kind, const KindFlags& previous = {});

// Captions of the main and the special numbers by kind ("正选号码" / "特别号" and the named pools).
QString mainNumbersCaption(uint8_t kind);
QString specialNumberCaption(uint8_t kind);

// True when the type draws a special number at all.
inline bool hasSpecialNumber(const TYPESTRUCT& type)
{
    return type.special != 0;
}

// The type's name as text (stored as GBK).
QString typeName(const TYPESTRUCT& type);

} // namespace sarvello
