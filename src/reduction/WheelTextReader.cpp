/*
 * Turns a text block file into the packed blocks of one (v, k, t). readFrom tries the three
 * candidate names in a local folder and hands the bytes of the first that opens to readBytes; the
 * web path calls readBytes directly with fetched bytes. readBytes cuts the text into pieces with
 * nextPiece, takes an optional header through parseHeader and the scan helpers, and keeps each
 * piece that lineNumbers splits into exactly k numbers, one byte per number. Every outcome,
 * partial reads included, comes back as a WheelTextResult, whose logText gives the tool's log
 * lines.
 */
#include "reduction/WheelTextReader.h"

#include <QFile>

namespace sarvello {

namespace {

// Numbers larger than this are only ever rejected, so accumulation stops there instead of overflowing.
constexpr qint64 kNumberCeiling = 1'000'000'000'000LL;

// The next piece of text from `position`: up to and including a line feed, at most 254 characters.
bool nextPiece(QByteArrayView text, qsizetype& position, QByteArrayView& piece)
{
    if (position >= text.size())
        return false;
    qsizetype end = position;
    // A piece can end at the limit in mid-line. If a line feed is the 255th character, the first
    // piece holds 254 characters and the next piece is the line feed alone, which lineNumbers
    // finds empty.
    const qsizetype limit = std::min(text.size(), position + WheelTextReader::kPieceLength);
    while (end < limit && text[end] != '\n')
        ++end;
    // Only a line feed found before the limit is taken into the piece; e.g. "1 2 3\n4" gives "1 2
    // 3\n" and then "4".
    if (end < limit)
        ++end; // the line feed belongs to its line
    piece = text.sliced(position, end - position);
    position = end;
    return true;
}

// The six white-space characters of the C locale, the ones %d skips.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads a decimal like %d: leading white space, an optional sign, at least one digit.
bool scanNumber(QByteArrayView text, qsizetype& position, qint64& value)
{
    while (position < text.size() && isSpace(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    const qsizetype start = position;
    value = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        // With more digits than the ceiling allows, e.g. "99999999999999", the value stays at
        // 1'000'000'000'000.
        value = std::min(kNumberCeiling, value * 10 + (text[position] - '0'));
        ++position;
    }
    if (negative)
        value = -value;
    // False when no digit follows the optional sign; a lone sign is still consumed.
    return position > start;
}

// Unlike scanNumber, skips no white space first, so in a header "C( 10, 6" passes where "C(10 ,6"
// fails.
bool scanLiteral(QByteArrayView text, qsizetype& position, char c)
{
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

} // namespace

QString WheelTextResult::logText() const
{
    switch (status) {
    case Status::Ok:
        // A file whose header gave no count is still read in full but logged as UNAUTHORIZED.
        if (declared >= 0)
            return QStringLiteral("SUCCESS！ Read %1 Count！\r\n").arg(blocks.count);
        return QStringLiteral("UNAUTHORIZED！ Read %1 Count！\r\n").arg(blocks.count);
    case Status::NotFound:
        return QStringLiteral("\r\n读取文件失败！\r\n");
    case Status::HeaderMismatch:
        return QStringLiteral("\r\n文件与列表中的V,K,T不相同！\r\n");
    case Status::HeaderOnly:
        return QStringLiteral("读取文件失败！\r\n");
    case Status::CountMismatch:
        return QStringLiteral("FAIL！ Read %1 Count！But Right is %2！\r\n").arg(blocks.count).arg(declared);
    case Status::BadIndex:
        return QStringLiteral("FAIL！ Line %1 holds %2, outside 1..%3！\r\n").arg(badLine).arg(badValue).arg(blocks.v);
    case Status::TooLarge:
        return QStringLiteral("FAIL！ More blocks than a wheel table holds！\r\n");
    case Status::ReadError:
        return QStringLiteral("\r\n读取失败：%1\r\n").arg(error);
    case Status::Stopped:
        return QStringLiteral("Stopped！ Read %1 Count！\r\n").arg(blocks.count);
    }
    return {};
}

QStringList WheelTextReader::candidateNames(const QString& location, int v, int k, int t)
{
    // For location "/d/", v = 10, k = 6, t = 5 this gives "/d/10-6-5-6.txt", "/d/10-6-5-6(1).txt"
    // and "/d/C_10_6_5.txt"; no separator is added to location.
    return {
        QStringLiteral("%1%2-%3-%4-%5.txt").arg(location).arg(v).arg(k).arg(t).arg(k),
        QStringLiteral("%1%2-%3-%4-%5(1).txt").arg(location).arg(v).arg(k).arg(t).arg(k),
        QStringLiteral("%1C_%2_%3_%4.txt").arg(location).arg(v).arg(k).arg(t),
    };
}

WheelTextResult WheelTextReader::readFrom(const QString& location, int v, int k, int t) const
{
    WheelTextResult result;
    result.blocks.v = v;
    result.blocks.k = k;
    result.blocks.t = t;
    // A name that fails to open is skipped; when all three fail, the result stays NotFound and
    // carries the last name tried.
    for (const QString& name : candidateNames(location, v, k, t)) {
        result.fileName = name;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // An oversized file ends the search with TooLarge rather than trying the other names.
        if (file.size() > kMaxFileSize) {
            result.status = WheelTextResult::Status::TooLarge;
            return result;
        }
        // One byte beyond the cap is read, so a file that grew after size() was taken still trips
        // the size check in readBytes.
        const QByteArray bytes = file.read(kMaxFileSize + 1);
        if (file.error() != QFileDevice::NoError) {
            result.status = WheelTextResult::Status::ReadError;
            result.error = file.errorString();
            return result;
        }
        WheelTextResult read = readBytes(bytes, v, k, t);
        read.fileName = name;
        return read;
    }
    return result;
}

WheelTextResult WheelTextReader::readBytes(const QByteArray& bytes, int v, int k, int t) const
{
    using Status = WheelTextResult::Status;
    WheelTextResult result;
    result.blocks.v = v;
    result.blocks.k = k;
    result.blocks.t = t;
    if (bytes.size() > kMaxFileSize) {
        result.status = Status::TooLarge;
        return result;
    }
    const QByteArrayView text(bytes);
    qsizetype position = 0;
    QByteArrayView line;
    if (!nextPiece(text, position, line))
        return result; // NotFound: the first line cannot be read
    int lineNumber = 1;
    // Any first line holding a C or c is taken as a header and never read as blocks, even when
    // parseHeader fails; in that case declared stays -1.
    if (line.contains('C') || line.contains('c')) {
        qint64 header[4];
        if (parseHeader(line, header)) {
            // The declared count is only recorded here and is compared once all lines are read.
            if (header[0] != v || header[1] != k || header[2] != t) {
                result.status = Status::HeaderMismatch;
                return result;
            }
            result.declared = header[3];
        }
        if (!nextPiece(text, position, line)) {
            result.status = Status::HeaderOnly;
            return result;
        }
        ++lineNumber;
    }
    do {
        // Polled once per piece, so a stop takes effect between lines and returns the blocks read
        // so far.
        if (m_stop && m_stop->load(std::memory_order_relaxed)) {
            result.status = Status::Stopped;
            return result;
        }
        const std::vector<qint64> numbers = lineNumbers(line);
        // A piece whose count of nonzero numbers differs from k is skipped silently. With k = 3,
        // "1,2 3" yields {12, 3} and is skipped, while "4 5 6" is kept.
        if (static_cast<qsizetype>(numbers.size()) == k) {
            for (const qint64 number : numbers) {
                if (number < 1 || number > v) {
                    result.status = Status::BadIndex;
                    result.badLine = lineNumber;
                    result.badValue = static_cast<int>(std::min<qint64>(number, std::numeric_limits<int>::max()));
                    return result;
                }
            }
            // Checked before appending, so the packed bytes never exceed kMaxBlockBytes.
            if (result.blocks.blocks.size() + k > WheelTable::kMaxBlockBytes) {
                result.status = Status::TooLarge;
                return result;
            }
            // Each number becomes one byte of the packed block.
            for (const qint64 number : numbers)
                result.blocks.blocks.append(static_cast<char>(number));
            ++result.blocks.count;
        }
        ++lineNumber;
    } while (nextPiece(text, position, line));
    // A file with no declared count (declared is -1) never yields CountMismatch.
    result.status = result.declared >= 0 && result.declared != result.blocks.count ? Status::CountMismatch : Status::Ok;
    return result;
}

std::vector<qint64> WheelTextReader::lineNumbers(QByteArrayView line)
{
    std::vector<qint64> numbers;
    qint64 value = 0;
    bool inNumber = false;
    // A number ends only at a space, a tab or the end of the piece; values of zero, such as "0" or
    // "00", are dropped.
    const auto finish = [&] {
        if (inNumber && value != 0)
            numbers.push_back(value);
        inNumber = false;
        value = 0;
    };
    for (const char c : line) {
        if (c >= '0' && c <= '9') {
            value = std::min(kNumberCeiling, value * 10 + (c - '0'));
            inNumber = true;
        } else if (c == ' ' || c == '\t') {
            finish();
        }
        // Any other character (commas, brackets, line ends) is skipped and does not end the number.
    }
    // Flushes a number that runs to the end of the piece.
    finish();
    return numbers;
}

// For "C(10,6,5)<=30" the four numbers become 10, 6, 5 and 30; text before the first C and after
// the count is ignored.
bool WheelTextReader::parseHeader(QByteArrayView line, qint64 numbers[4])
{
    qsizetype position = 0;
    while (position < line.size() && line[position] != 'C' && line[position] != 'c')
        ++position;
    if (position == line.size())
        return false;
    ++position;
    return scanLiteral(line, position, '(') && scanNumber(line, position, numbers[0])
        && scanLiteral(line, position, ',') && scanNumber(line, position, numbers[1])
        && scanLiteral(line, position, ',') && scanNumber(line, position, numbers[2])
        && scanLiteral(line, position, ')') && scanLiteral(line, position, '<') && scanLiteral(line, position, '=')
        && scanNumber(line, position, numbers[3]);
}

// Uses nextPiece, so it yields exactly the pieces that readBytes walks.
std::vector<QByteArrayView> WheelTextReader::pieces(QByteArrayView text)
{
    std::vector<QByteArrayView> list;
    qsizetype position = 0;
    QByteArrayView piece;
    while (nextPiece(text, position, piece))
        list.push_back(piece);
    return list;
}

} // namespace sarvello
