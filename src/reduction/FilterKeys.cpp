/*
 * Keeps the table of persisted filter fields and reads and writes them in one QSettings group.
 * Each field pairs a settings name with a member pointer into FilterSettings, a default, a
 * spin-box range and an edit width. Lookups by name scan the table. A read accepts a stored string
 * only when it is 1 to chars ASCII digits and otherwise returns the default, and a write skips
 * FilterSettings::kInvalid. Every entry has min 0 and a max of 9, 99 or 999 for widths 1, 2 and 3,
 * so a value that passes the digit check always lies in its key's range.
 */
#include "reduction/FilterKeys.h"

#include <QSettings>

#include <array>

namespace sarvello {

namespace {

using S = FilterSettings;

// clang-format off
constexpr std::array kKeys = {
    // 基本过滤
    FilterKey{"ACMin", &S::ACMin, 0, 0, 99, 2},           FilterKey{"ACMax", &S::ACMax, 0, 0, 99, 2},
    FilterKey{"SumMin", &S::SumMin, 0, 0, 999, 3},        FilterKey{"SumMax", &S::SumMax, 0, 0, 999, 3},
    FilterKey{"AverageMin", &S::AverageMin, 0, 0, 99, 2}, FilterKey{"AverageMax", &S::AverageMax, 0, 0, 99, 2},
    FilterKey{"SumOddMin", &S::SumOddMin, 0, 0, 999, 3},  FilterKey{"SumOddMax", &S::SumOddMax, 0, 0, 999, 3},
    FilterKey{"OddMin", &S::OddMin, 0, 0, 99, 2},         FilterKey{"OddMax", &S::OddMax, 0, 0, 99, 2},
    FilterKey{"BigMin", &S::BigMin, 0, 0, 99, 2},         FilterKey{"BigMax", &S::BigMax, 0, 0, 99, 2},
    FilterKey{"SuccessMin", &S::SuccessMin, 0, 0, 99, 2}, FilterKey{"SuccessMax", &S::SuccessMax, 0, 0, 99, 2},
    FilterKey{"RepeatMin", &S::RepeatMin, 0, 0, 99, 2},   FilterKey{"RepeatMax", &S::RepeatMax, 0, 0, 99, 2},
    // 余数过滤
    FilterKey{"DIVISOR", &S::DIVISOR, 3, 0, 9, 1},
    FilterKey{"DIVREMAINDER1", &S::DIVREMAINDER1, 0, 0, 9, 1},
    FilterKey{"DIVREMAINDER2", &S::DIVREMAINDER2, 1, 0, 9, 1},
    FilterKey{"DIVREMAINDER3", &S::DIVREMAINDER3, 2, 0, 9, 1},
    FilterKey{"DIV1Min", &S::DIV1Min, 0, 0, 99, 2}, FilterKey{"DIV1Max", &S::DIV1Max, 0, 0, 99, 2},
    FilterKey{"DIV2Min", &S::DIV2Min, 0, 0, 99, 2}, FilterKey{"DIV2Max", &S::DIV2Max, 0, 0, 99, 2},
    FilterKey{"DIV3Min", &S::DIV3Min, 0, 0, 99, 2}, FilterKey{"DIV3Max", &S::DIV3Max, 0, 0, 99, 2},
    // 特殊过滤
    FilterKey{"TAILSAMEMIN", &S::TAILSAMEMIN, 0, 0, 9, 1}, FilterKey{"TAILSAMEMAX", &S::TAILSAMEMAX, 0, 0, 9, 1},
    FilterKey{"TAILHIGHMIN", &S::TAILHIGHMIN, 0, 0, 9, 1}, FilterKey{"TAILHIGHMAX", &S::TAILHIGHMAX, 0, 0, 9, 1},
    FilterKey{"ADJOINTMIN", &S::ADJOINTMIN, 0, 0, 9, 1},   FilterKey{"ADJOINTMAX", &S::ADJOINTMAX, 0, 0, 9, 1},
    FilterKey{"HISTORYMOSTREPEATAMOUNT", &S::HISTORYMOSTREPEATAMOUNT, 50, 0, 99, 2},
    FilterKey{"HISTORYMOSTREPEATMin", &S::HISTORYMOSTREPEATMin, 0, 0, 99, 2},
    FilterKey{"HISTORYMOSTREPEATMax", &S::HISTORYMOSTREPEATMax, 0, 0, 99, 2},
    FilterKey{"SPANMIN", &S::SPANMIN, 0, 0, 9, 1}, FilterKey{"SPANMAX", &S::SPANMAX, 0, 0, 9, 1},
    // 间距过滤
    FilterKey{"INTERVALBEMIN", &S::INTERVALBEMIN, 0, 0, 99, 2}, FilterKey{"INTERVALBEMAX", &S::INTERVALBEMAX, 0, 0, 99, 2},
    FilterKey{"INTERVALINDEXa1", &S::INTERVALINDEXa1, 1, 0, 9, 1}, FilterKey{"INTERVALINDEXb1", &S::INTERVALINDEXb1, 2, 0, 9, 1},
    FilterKey{"INTERVALJOINT1MIN", &S::INTERVALJOINT1MIN, 0, 0, 99, 2}, FilterKey{"INTERVALJOINT1MAX", &S::INTERVALJOINT1MAX, 0, 0, 99, 2},
    FilterKey{"INTERVALINDEXa2", &S::INTERVALINDEXa2, 2, 0, 9, 1}, FilterKey{"INTERVALINDEXb2", &S::INTERVALINDEXb2, 3, 0, 9, 1},
    FilterKey{"INTERVALJOINT2MIN", &S::INTERVALJOINT2MIN, 0, 0, 99, 2}, FilterKey{"INTERVALJOINT2MAX", &S::INTERVALJOINT2MAX, 0, 0, 99, 2},
    FilterKey{"INTERVALINDEXa3", &S::INTERVALINDEXa3, 3, 0, 9, 1}, FilterKey{"INTERVALINDEXb3", &S::INTERVALINDEXb3, 4, 0, 9, 1},
    FilterKey{"INTERVALJOINT3MIN", &S::INTERVALJOINT3MIN, 0, 0, 99, 2}, FilterKey{"INTERVALJOINT3MAX", &S::INTERVALJOINT3MAX, 0, 0, 99, 2},
    FilterKey{"INTERVALINDEXa4", &S::INTERVALINDEXa4, 4, 0, 9, 1}, FilterKey{"INTERVALINDEXb4", &S::INTERVALINDEXb4, 5, 0, 9, 1},
    FilterKey{"INTERVALJOINT4MIN", &S::INTERVALJOINT4MIN, 0, 0, 99, 2}, FilterKey{"INTERVALJOINT4MAX", &S::INTERVALJOINT4MAX, 0, 0, 99, 2},
    FilterKey{"INTERVALINDEXa5", &S::INTERVALINDEXa5, 5, 0, 9, 1}, FilterKey{"INTERVALINDEXb5", &S::INTERVALINDEXb5, 6, 0, 9, 1},
    FilterKey{"INTERVALJOINT5MIN", &S::INTERVALJOINT5MIN, 0, 0, 99, 2}, FilterKey{"INTERVALJOINT5MAX", &S::INTERVALJOINT5MAX, 0, 0, 99, 2},
};
// clang-format on

} // namespace

// The span views the static array, so it stays valid for the whole program and keeps page order.
std::span<const FilterKey> filterKeys()
{
    return kKeys;
}

const FilterKey* filterKey(const QString& name)
{
    for (const FilterKey& key : kKeys) {
        // The match is exact and case-sensitive: "SumMin" is found, "summin" is not, and the Min
        // and MIN suffixes in the table must be given as they stand.
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

QString filterSettingsGroup()
{
    return QStringLiteral("FilterSettings");
}

bool isFieldNumber(const QString& text, int chars)
{
    // With chars 2, "7" and "42" pass, while "" and "100" fail on length.
    if (text.isEmpty() || text.size() > chars)
        return false;
    for (const QChar c : text) {
        // Only ASCII 0 to 9 count, so a sign, a space or a decimal point fails and negative values
        // never pass.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int storedFilterValue(QSettings& settings, const FilterKey& key)
{
    // The group is closed again right after the read, which leaves the caller's QSettings in the
    // group it was in.
    settings.beginGroup(filterSettingsGroup());
    // A missing key yields an empty string, which fails the digit check and so returns the
    // default; "045" on a 3-wide key reads as 45.
    const QString text = settings.value(key.key()).toString();
    settings.endGroup();
    // A value another version or a hand edit left that the edit could not hold falls back to the default.
    return isFieldNumber(text, key.chars) ? text.toInt() : key.defaultValue;
}

void storeFilterValue(QSettings& settings, const FilterKey& key, int value)
{
    // Returns before opening the group, so nothing about the key changes.
    if (value == FilterSettings::kInvalid)
        return;
    settings.beginGroup(filterSettingsGroup());
    // Stored as an int, whose string form is what storedFilterValue parses back.
    settings.setValue(key.key(), value);
    settings.endGroup();
}

} // namespace sarvello
