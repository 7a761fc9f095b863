/*
 * Converts a purchase list to and from its GBK plain-text form. Export writes a title with the
 * date, an underscore rule, one CR LF line per bet built by appendNumber, another rule and a
 * closing line. Import splits the bytes into lines. For each line that starts with a blank or a
 * digit, scanLine pulls up to kMaxBetNumbers main and special numbers. The entries and both number
 * blocks are then handed to the list in one setContents call. savePurchaseText writes through
 * saveFile and loadPurchaseText reads through QFile.
 */
#include "purchase/PurchaseText.h"

#include "core/GbkText.h"
#include "core/Prompt.h"
#include "core/SafeSave.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <new>

namespace sarvello {

namespace {

const char kUnderscores[] = "_________________________________________"; // 41
static_assert(sizeof kUnderscores == 42);

// Appends `value` the way "%02d " (twoDigits) or "%2d " does.
void appendNumber(QByteArray& out, int value, bool twoDigits)
{
    // Three digits plus the trailing blank fit; callers pass byte values, so value is at most 255.
    char buffer[4];
    int n = 0;
    // For example, 7 gives "07 " with twoDigits and " 7 " without it, while 123 gives "123 "
    // either way.
    if (value >= 100)
        buffer[n++] = static_cast<char>('0' + value / 100);
    if (value >= 10)
        buffer[n++] = static_cast<char>('0' + value / 10 % 10);
    else
        buffer[n++] = twoDigits ? '0' : ' ';
    buffer[n++] = static_cast<char>('0' + value % 10);
    buffer[n++] = ' ';
    out.append(buffer, n);
}

// One line of text is scanned for numbers into these.
struct ScannedBet {
    uint8_t main[kMaxBetNumbers];
    int mainCount = 0;
    uint8_t special[kMaxBetNumbers];
    int specialCount = 0;
};

void scanLine(const char* p, const char* end, ScannedBet& bet)
{
    bool inSpecials = false;
    bool pending = false;
    int value = 0;
    for (;; ++p) {
        // Past the end, a NUL is fed once, so a number that runs to the end of the line is still
        // stored before returning.
        const char c = p < end ? *p : '\0';
        if (c >= '0' && c <= '9') {
            // Anything past 255 is clamped on storing; stopping the growth early keeps the sum in range.
            value = std::min(value * 10 + (c - '0'), 1000);
            pending = true;
        } else if (c == '+') {
            // The plus does not close a pending number: "06+07" runs on into 607 and becomes a special.
            inSpecials = true;
        } else if (pending) {
            // Values over 255 are stored as 255, so "999" and "1000" both read as 255.
            const auto stored = static_cast<uint8_t>(std::min(value, 255));
            value = 0;
            pending = false;
            if (!inSpecials) {
                // Main numbers past the limit are dropped while scanning goes on; the first
                // special past the limit ends the line.
                if (bet.mainCount < kMaxBetNumbers)
                    bet.main[bet.mainCount++] = stored;
            } else {
                if (bet.specialCount == kMaxBetNumbers)
                    return;
                bet.special[bet.specialCount++] = stored;
            }
        }
        if (c == '\0')
            return;
    }
}

} // namespace

QString purchaseDateText(const QDate& date)
{
    return QString::asprintf("(%d-%02d-%02d)", date.year(), date.month(), date.day());
}

QByteArray exportPurchaseText(
    const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date)
{
    if (!list.hasNumberBlock())
        return {};
    const bool twoDigits = flags.numberBase + type.poolSize - 1 >= 10;
    QByteArray out;
    // The reserve is a rough estimate of 64 header bytes plus 24 per bet, to avoid repeated
    // growth.
    out.reserve(64 + static_cast<qsizetype>(list.entries().size()) * 24);
    out += toGbk(QString(QStringLiteral("购买清单\t") + purchaseDateText(date)));
    out += "\r\n";
    out += kUnderscores;
    out += "\r\n";
    for (const PURCHASEDATA& e : list.entries()) {
        const uint8_t* numbers = list.mainNumbers(e);
        for (int i = 0; i < e.numberCount; ++i)
            appendNumber(out, numbers[i], twoDigits);
        if (const uint8_t* specials = list.specialNumbers(e)) {
            out += "  +";
            for (int i = 0; i < e.specialCount; ++i)
                appendNumber(out, specials[i], twoDigits);
        }
        out.chop(1); // the trailing blank gives way to the line end
        out += "\r\n";
    }
    out += kUnderscores;
    out += "\r\n";
    // The closing line starts with neither a blank nor a digit, so the import passes over it.
    out += "Sarvello\r\n";
    return out;
}

void importPurchaseText(const QByteArray& text, PurchaseList& list, const KindFlags& flags)
{
    // The list is cleared first, so after an allocation failure it holds only what was read, not
    // its old contents.
    list.clear();
    std::vector<PURCHASEDATA> entries;
    std::vector<uint8_t> mains;
    std::vector<uint8_t> specials;
    const char* p = text.constData();
    const char* const end = p + text.size();
    try {
        while (p < end) {
            const char* lineEnd = std::find(p, end, '\n');
            // next is taken before the NUL search, so text after a NUL on the same line is skipped
            // rather than read as a new line.
            const char* next = lineEnd < end ? lineEnd + 1 : end;
            // A line ends at its first NUL, as a C string would.
            lineEnd = std::find(p, lineEnd, '\0');
            // An empty line reads as '\n' and is skipped like any other non-bet line. A trailing
            // CR simply ends the last number as a separator.
            const char first = p < lineEnd ? *p : '\n';
            if (first == ' ' || (first >= '0' && first <= '9')) {
                ScannedBet bet;
                scanLine(p, lineEnd, bet);
                if (bet.mainCount > 0) {
                    // Offsets are 32-bit; a text that would pass them is more than any list can hold.
                    if (mains.size()
                        > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) - 2 * kMaxBetNumbers)
                        throw std::bad_alloc();
                    // Unless positions matter, each part is sorted, so the same bet typed in any
                    // order reads back the same.
                    if (!flags.positional) {
                        std::sort(bet.main, bet.main + bet.mainCount);
                        std::sort(bet.special, bet.special + bet.specialCount);
                    }
                    PURCHASEDATA e;
                    e.numberOffset = static_cast<int32_t>(mains.size());
                    e.numberCount = static_cast<uint8_t>(bet.mainCount);
                    // A bet without specials gets offset 0 together with a count of 0.
                    e.specialOffset = bet.specialCount > 0 ? static_cast<int32_t>(specials.size()) : 0;
                    e.specialCount = static_cast<uint8_t>(bet.specialCount);
                    e.hits = 0;
                    e.specialHits = 0;
                    mains.insert(mains.end(), bet.main, bet.main + bet.mainCount);
                    specials.insert(specials.end(), bet.special, bet.special + bet.specialCount);
                    entries.push_back(e);
                }
            }
            p = next;
        }
    } catch (const std::bad_alloc&) {
        // The bets read so far stay.
        reportOutOfMemory();
    }
    // A specials block is only created when some line had specials.
    const bool withSpecials = !specials.empty();
    list.setContents(std::move(entries), std::move(mains),
        withSpecials ? std::optional<std::vector<uint8_t>>(std::move(specials)) : std::nullopt);
}

PurchaseTextResult savePurchaseText(
    const QString& path, const PurchaseList& list, const TYPESTRUCT& type, const KindFlags& flags, const QDate& date)
{
    // This is checked before exporting, so no file is created for a list without numbers.
    if (!list.hasNumberBlock())
        return PurchaseTextResult::NothingToWrite;
    const QByteArray text = exportPurchaseText(list, type, flags, date);
    // On failure the user sees the path and the reason that saveFailureDetail gives.
    if (const SaveResult saved = saveFile(path, text); !saved) {
        prompt().messageWithDetail(QStringLiteral("无法保存文件"), saveFailureDetail(path, saved), Prompt::Icon::Error);
        return PurchaseTextResult::Failed;
    }
    return PurchaseTextResult::Done;
}

PurchaseTextResult loadPurchaseText(const QString& path, PurchaseList& list, const KindFlags& flags)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PurchaseTextResult::NotOpened;
    importPurchaseText(file.readAll(), list, flags);
    // A freshly loaded list counts as unchanged and unchecked, and any earlier check against a
    // draw is dropped.
    list.changed = false;
    list.checked = false;
    list.checkedDraw.reset();
    return PurchaseTextResult::Done;
}

} // namespace sarvello
