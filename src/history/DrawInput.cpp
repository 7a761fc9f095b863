/*
 * Turns the text typed into the draw entry dialog into numbers and writes them into a draw record.
 * One scanner reads leading blanks, an optional sign and a run of digits, and flags when the value
 * passes a limit. The issue reader refuses signs and overflow, while the field reader saturates
 * and wraps. applyDrawFields fills a copy of the record, sets a present bit only for values that
 * fit, and copies it back only when the date check passes.
 */
#include "history/DrawInput.h"

#include "core/DrawRules.h"

#include <limits>

namespace sarvello {

namespace {

struct Digits {
    bool negative = false;
    bool any = false;
    bool overflow = false;
    uint64_t value = 0;
};

Digits readDigits(const QString& text, uint64_t limit)
{
    Digits d;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        d.negative = text.at(i++) == QLatin1Char('-');
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        d.any = true;
        const uint64_t digit = c - u'0';
        // Tests value * 10 + digit > limit without overflowing. With limit 4294967295 and value
        // 429496729, a digit 6 gives (4294967295 - 6) / 10 = 429496728, which is below the value,
        // so it overflows; a digit 5 still fits as 4294967295.
        if (d.overflow || d.value > (limit - digit) / 10) {
            d.overflow = true;
            // Later digits are still consumed so that any stays true, but the value stays frozen.
            continue;
        }
        d.value = d.value * 10 + digit;
    }
    return d;
}

} // namespace

uint64_t parseIssueText(const QString& text)
{
    const Digits d = readDigits(text.left(64), static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    if (!d.any || d.negative || d.overflow)
        return 0;
    return d.value;
}

std::optional<uint32_t> parseFieldText(const QString& text)
{
    const Digits d = readDigits(text, std::numeric_limits<uint32_t>::max());
    if (!d.any)
        return std::nullopt;
    const uint32_t value = d.overflow ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(d.value);
    // A minus sign wraps: "-1" gives 4294967295, which the amount and count readers below store
    // without a present bit.
    return d.negative ? static_cast<uint32_t>(0u - value) : value;
}

bool applyDrawFields(const DrawFields& fields, NUMSTRUCT& draw)
{
    NUMSTRUCT out = draw;
    // Every present bit is cleared first, so only fields entered here are marked; an empty field
    // keeps its old value unmarked.
    out.present = 0;
    constexpr uint32_t kInt32Max = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    // The record is packed: its fields are assigned by value, since a reference to one may be misaligned.
    auto amount = [&out](const QString& text, int32_t field, uint32_t bit) {
        const auto v = parseFieldText(text);
        if (!v)
            return field;
        if (*v <= kInt32Max)
            out.present |= bit;
        return static_cast<int32_t>(*v);
    };
    auto count = [&out](const QString& text, int16_t field, uint32_t bit) {
        const auto v = parseFieldText(text);
        if (!v)
            return field;
        if (*v <= 32767u)
            out.present |= bit;
        // A count above 32767 keeps only its low 16 bits: 70000 is stored as 4464, with no present
        // bit.
        return static_cast<int16_t>(*v & 0xFFFFu);
    };
    out.sales = amount(fields.sales, out.sales, PresentSales);
    out.topPrizeCount = count(fields.topPrizeCount, out.topPrizeCount, PresentTopPrizeCount);
    out.topPrizeAmount = amount(fields.topPrizeAmount, out.topPrizeAmount, PresentTopPrizeAmount);
    out.secondPrizeCount = count(fields.secondPrizeCount, out.secondPrizeCount, PresentSecondPrizeCount);
    out.secondPrizeAmount = amount(fields.secondPrizeAmount, out.secondPrizeAmount, PresentSecondPrizeAmount);
    if (const auto year = parseFieldText(fields.year)) {
        // The year is stored even when out of range; typing 0 writes 0 and leaves the bit off.
        out.year = static_cast<int16_t>(*year & 0xFFFFu);
        if (*year >= 1 && *year <= 32767u)
            out.present |= PresentYear;
    }
    const auto month = parseFieldText(fields.month);
    // A day is read only when a month was entered, so a day typed alone changes nothing.
    const auto day = month ? parseFieldText(fields.day) : std::nullopt;
    if (month && day) {
        // Checked on the values as typed, so 257 is not taken for January.
        if (*month > 12 || *day > 31 || !monthDayValid(static_cast<int>(*month), static_cast<int>(*day)))
            return false;
        out.month = static_cast<uint8_t>(*month);
        out.day = static_cast<uint8_t>(*day);
        out.present |= PresentMonthDay;
    }
    draw = out;
    return true;
}

} // namespace sarvello
