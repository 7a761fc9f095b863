/*
 * Compiles a template of bracket tokens into a list of steps and reads single records against it
 * to build a draw. Literal text between tokens becomes a step that must match at the cursor. A
 * token is "[letter field:width]" or an optional literal "[{text}]". read walks the steps with one
 * cursor into the record; each step that consumes bytes hands its value to Reading::store under
 * the token's field number. The month, day and year bits are set at the end, and a record with the
 * wrong count of main numbers or no issue is refused.
 */
#include "history/DrawTemplate.h"

#include "core/DrawRules.h"

#include <algorithm>
#include <string_view>

namespace sarvello {

namespace {

using View = std::string_view;

// Blanks of the pages the formats were written for: ASCII white space and 0xA1, the first byte of the GBK
// full-width space.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || static_cast<unsigned char>(c) == 0xA1;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal count, saturated so that a silly width or field number cannot overflow.
int readCount(View text, std::size_t& at)
{
    int value = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Once the value reaches 100000000 it jumps to 1000000000 and stays there, so any run of
        // digits ends at or below that bound.
        value = value >= 100000000 ? 1000000000 : value * 10 + (text[at] - '0');
        ++at;
    }
    return value;
}

// The number a piece of text begins with, as the C library reads it; 32-bit arithmetic wraps.
int32_t leadingNumber(View text)
{
    std::size_t at = 0;
    // Skips the same white space as C isspace in the default locale: space and tab through
    // carriage return.
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    uint32_t value = 0;
    while (at < text.size() && isDigit(text[at]))
        value = value * 10u + static_cast<uint32_t>(text[at++] - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

uint64_t widen(int32_t value)
{
    // Sign-extends, so a negative value becomes a very large issue.
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

struct Reading {
    NUMSTRUCT draw{};
    // Counts the main numbers stored; it never exceeds kMainNumberSlots, because extra numbers are
    // dropped.
    int mains = 0;

    // Unknown field numbers, including 0 from a token without a number, are ignored. Amounts and
    // counts set their present bits here; year and month/day bits are set by read once the whole
    // record is known.
    void store(int field, int32_t value)
    {
        NUMSTRUCT& d = draw;
        const auto low8 = static_cast<uint8_t>(value);
        const auto low16 = static_cast<int16_t>(static_cast<uint16_t>(value));
        switch (field) {
        case 1:
            d.issue = widen(value);
            break;
        case 2:
            if (mains < kMainNumberSlots)
                d.numbers[mains++] = low8;
            break;
        case 3:
            d.specialNumber = low8;
            break;
        case 4:
            d.sales = value;
            d.present |= PresentSales;
            break;
        case 5:
            d.topPrizeCount = low16;
            d.present |= PresentTopPrizeCount;
            break;
        case 6:
            d.topPrizeAmount = value;
            d.present |= PresentTopPrizeAmount;
            break;
        case 7:
            d.secondPrizeCount = low16;
            d.present |= PresentSecondPrizeCount;
            break;
        case 8:
            d.secondPrizeAmount = value;
            d.present |= PresentSecondPrizeAmount;
            break;
        case 9:
            d.year = low16;
            break;
        case 10:
            d.month = low8;
            break;
        case 11:
            d.day = low8;
            break;
        case 12:
            d.hour = low8;
            break;
        case 13:
            d.minute = low8;
            break;
        // Issues longer than 32 bits come in two parts: the thousands and the last three digits.
        case 21:
            // Works in either order: field 21 with 2024 then field 22 with 56 gives 2024000, then
            // 2024056.
            d.issue = widen(value) * 1000u + d.issue % 1000u;
            break;
        case 22:
            d.issue = d.issue / 1000u * 1000u + widen(value);
            break;
        default:
            break;
        }
    }
};

} // namespace

DrawTemplate::DrawTemplate(QByteArrayView text)
{
    compile(text);
}

// at is the index of "["; returns the index after the closing "]", -1 when the text is not a
// token, or -2 for a brace token without "}" before its "]". For example, "[d2:n]" gives Digits,
// field 2, at least one. The optional text cannot hold "]" and may be empty, as in "[{}]".
qsizetype DrawTemplate::parseToken(QByteArrayView bytes, qsizetype at, Step& step) const
{
    const View text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    auto pos = static_cast<std::size_t>(at) + 1;
    if (pos >= text.size())
        return -1;
    const char letter = text[pos];
    if (letter == '{') {
        const std::size_t close = text.find(']', pos + 1);
        if (close == View::npos)
            return -1;
        // "[{]" ends here, because the "}" would have to come after the "{".
        if (close - 1 <= pos || text[close - 1] != '}')
            return -2;
        step.op = Op::Optional;
        step.text = QByteArray(text.data() + pos + 1, static_cast<qsizetype>(close - 1 - (pos + 1)));
        return static_cast<qsizetype>(close + 1);
    }
    switch (letter) {
    case 'c':
        step.op = Op::Chars;
        break;
    case 'd':
        step.op = Op::Digits;
        break;
    case 'k':
        step.op = Op::Digits;
        step.commas = true;
        break;
    case 's':
        step.op = Op::Blanks;
        break;
    case 'x':
        step.op = Op::Any;
        break;
    default:
        return -1;
    }
    ++pos;
    step.field = readCount(text, pos);
    if (pos >= text.size() || text[pos] != ':')
        return -1;
    ++pos;
    // "*" takes any run, "n" a run of at least one, and a number an exact count.
    if (pos < text.size() && (text[pos] == '*' || text[pos] == 'n')) {
        step.width = text[pos] == '*' ? Width::Star : Width::AtLeastOne;
        ++pos;
    } else if (pos < text.size() && isDigit(text[pos])) {
        step.width = Width::Count;
        step.count = readCount(text, pos);
    } else {
        return -1;
    }
    if (pos >= text.size() || text[pos] != ']')
        return -1;
    return static_cast<qsizetype>(pos + 1);
}

// Literal text gathers in pending and is flushed as its own step just before the next token.
// Scanning resumes one byte after a rejected "[", so the rest of a bad brace token, such as
// "{abc]", is read as literal text.
void DrawTemplate::compile(QByteArrayView bytes)
{
    const View text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    QByteArray pending; // literal text waiting to be compared at the next token
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('[', at);
        if (open == View::npos)
            break; // literal text after the last token is never compared
        pending.append(text.data() + at, static_cast<qsizetype>(open - at));
        Step step;
        const qsizetype end = parseToken(bytes, static_cast<qsizetype>(open), step);
        if (end < 0) {
            // Not a token: the "[" is literal text, except in a brace token without its "}", where it is dropped.
            if (end == -1)
                pending.append('[');
            at = open + 1;
            continue;
        }
        if (!pending.isEmpty()) {
            Step compare;
            compare.text = pending;
            m_steps.push_back(compare);
            pending.clear();
        }
        at = static_cast<std::size_t>(end);
        // The literal after the token is held as the skip target and stepped over, so it does not
        // also become a compare step. In "[x0:*]期[d2:2]" the target is "期"; with nothing between
        // two tokens the target is empty and the skip consumes nothing.
        if (step.op == Op::Any && step.width != Width::Count) {
            // The text to skip past runs to the next "["; the n form always takes at least one character of it.
            const std::size_t from = step.width == Width::AtLeastOne && at < text.size() ? at + 1 : at;
            std::size_t next = text.find('[', from);
            if (next == View::npos)
                next = text.size();
            step.text = QByteArray(text.data() + at, static_cast<qsizetype>(next - at));
            at = next;
        }
        m_steps.push_back(step);
    }
}

// Returns nothing as soon as a compare, width or skip target fails; running out of record in a
// Digits step or an Any count is not a failure.
std::optional<NUMSTRUCT> DrawTemplate::read(QByteArrayView bytes, int mainCount) const
{
    const View record(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const std::size_t size = record.size();
    std::size_t at = 0;
    Reading reading;
    for (const Step& step : m_steps) {
        const std::size_t begin = at;
        int32_t value = 0;
        switch (step.op) {
        case Op::Compare:
        case Op::Optional: {
            const View literal(step.text.constData(), static_cast<std::size_t>(step.text.size()));
            // An Optional literal is consumed when present and otherwise passed over; neither kind
            // of literal stores a value.
            if (record.substr(at).starts_with(literal))
                at += literal.size();
            else if (step.op == Op::Compare)
                return std::nullopt;
            continue;
        }
        case Op::Chars:
            if (step.width == Width::Count) {
                // The count form needs exactly that many non-blank bytes.
                for (int i = 0; i < step.count; ++i, ++at) {
                    if (at >= size || isBlank(record[at]))
                        return std::nullopt;
                }
            } else {
                if (step.width == Width::AtLeastOne && (at >= size || isBlank(record[at])))
                    return std::nullopt;
                while (at < size && !isBlank(record[at]))
                    ++at;
            }
            // The value is the number the consumed bytes begin with: "12期" gives 12, and "期" gives
            // 0.
            value = leadingNumber(record.substr(begin, at - begin));
            break;
        case Op::Digits: {
            uint32_t digits = 0;
            auto take = [&](char c) {
                if (isDigit(c))
                    digits = digits * 10u + static_cast<uint32_t>(c - '0');
            };
            if (step.width == Width::Count) {
                // The count form takes that many bytes whatever they are, and only digits count:
                // three bytes "1,2" give 12.
                for (int i = 0; i < step.count && at < size; ++i)
                    take(record[at++]);
            } else {
                // The n form first steps over one non-digit byte; the k form then reads
                // "1,234,567" as 1234567. Long runs wrap in 32 bits.
                if (step.width == Width::AtLeastOne && at < size && !isDigit(record[at]))
                    ++at;
                while (at < size && (isDigit(record[at]) || (step.commas && record[at] == ',')))
                    take(record[at++]);
            }
            value = static_cast<int32_t>(digits);
            break;
        }
        case Op::Blanks:
            // Blanks only move the cursor; their value stays 0.
            if (step.width == Width::Count) {
                for (int i = 0; i < step.count; ++i, ++at) {
                    if (at >= size || !isBlank(record[at]))
                        return std::nullopt;
                }
            } else {
                if (step.width == Width::AtLeastOne && (at >= size || !isBlank(record[at])))
                    return std::nullopt;
                while (at < size && isBlank(record[at]))
                    ++at;
            }
            break;
        case Op::Any:
            if (step.width == Width::Count) {
                // Clamped to the record's end, so this form never fails.
                at += std::min<std::size_t>(static_cast<std::size_t>(step.count), size - at);
            } else {
                const View skipTo(step.text.constData(), static_cast<std::size_t>(step.text.size()));
                const std::size_t found = record.find(skipTo, at);
                if (found == View::npos)
                    return std::nullopt;
                at = found + skipTo.size();
            }
            // The value includes the skip target: skipping to "期" in "2024056期" gives 2024056.
            value = leadingNumber(record.substr(begin, at - begin));
            break;
        }
        // A step that consumed nothing stores nothing, so an absent amount keeps its present bit
        // off.
        if (at != begin)
            reading.store(step.field, value);
    }
    NUMSTRUCT& draw = reading.draw;
    // Month 0, or a day the month cannot have, leaves the month/day bit off while keeping the
    // values read.
    if (draw.month >= 1 && draw.month <= 12 && monthDayValid(draw.month, draw.day))
        draw.present |= PresentMonthDay;
    if (draw.year > 0)
        draw.present |= PresentYear;
    // The page's type decides mainCount; a record with a different count, or with no issue, is not
    // a draw.
    if (reading.mains != mainCount || draw.issue == 0)
        return std::nullopt;
    return draw;
}

} // namespace sarvello
