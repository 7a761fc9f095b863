/*
 * Converts between GBK bytes and QString with iconv, and reads and writes fixed-size
 * NUL-terminated GBK fields of records. fromGbk and toGbk pass through UTF-8 via convert. The
 * field functions bound every read and write by the field's capacity.
 */
#include "core/GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace sarvello {

namespace {

// glibc's iconv knows GBK everywhere, while Qt's converters depend on how Qt was built.
QByteArray convert(const char* to, const char* from, const char* data, std::size_t size)
{
    QByteArray out;
    iconv_t cd = iconv_open(to, from);
    // If the conversion cannot be opened, the result is an empty array.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // Four output bytes per input byte leave room in either direction; if the buffer still fills,
    // E2BIG ends the loop and keeps what was converted.
    out.resize(static_cast<qsizetype>(size * 4 + 8));
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    char* dst = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        // An invalid or cut sequence: skip one byte, mark it, go on.
        ++in;
        --inLeft;
        // Only UTF-8 output gets the '?' marker; when converting into GBK, the bad byte is dropped
        // silently.
        if (outLeft >= 1 && std::strcmp(to, "UTF-8") == 0) {
            *dst++ = '?';
            --outLeft;
        }
    }
    iconv_close(cd);
    // Trims the buffer to what iconv actually wrote.
    out.resize(static_cast<qsizetype>(dst - out.data()));
    return out;
}

} // namespace

QString fromGbk(QByteArrayView bytes)
{
    const QByteArray utf8 = convert("UTF-8", "GBK", bytes.data(), static_cast<std::size_t>(bytes.size()));
    return QString::fromUtf8(utf8);
}

QByteArray toGbk(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return convert("GBK", "UTF-8", utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QByteArray gbkFieldBytes(const char* field, std::size_t capacity)
{
    const void* nul = std::memchr(field, 0, capacity);
    // With no NUL within capacity, the whole field is text.
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : capacity;
    return QByteArray(field, static_cast<qsizetype>(length));
}

QString gbkField(const char* field, std::size_t capacity)
{
    return fromGbk(gbkFieldBytes(field, capacity));
}

bool setGbkField(char* field, std::size_t capacity, QStringView text)
{
    // Zero-filling first leaves the terminator and every byte after the text as 0.
    std::memset(field, 0, capacity);
    QByteArray bytes = toGbk(text);
    bool whole = true;
    // Cut whole characters: GBK lead bytes are 0x81..0xFE and take two bytes.
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(bytes.size())) {
        const std::size_t width = static_cast<uint8_t>(bytes[static_cast<qsizetype>(length)]) >= 0x81 ? 2 : 1;
        // capacity - 1 keeps the last byte for the NUL. Example: capacity 4 with "ab" and then a
        // two-byte character: length goes 1, 2, then 2 + 2 > 3 cuts, so "ab" is stored and false
        // is returned.
        if (length + width > capacity - 1) {
            whole = false;
            break;
        }
        length += width;
    }
    std::memcpy(field, bytes.constData(), length);
    return whole;
}

} // namespace sarvello
