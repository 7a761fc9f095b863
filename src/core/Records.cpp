/*
 * Converts the three stored records to and from their byte form field by field at fixed offsets,
 * with multi-byte values little-endian through le::, so the bytes do not depend on the host's byte
 * order or its struct padding. The buffers must hold 78, 48 and 768 bytes respectively; their size
 * is not checked here.
 */
#include "core/Records.h"

#include "core/ByteOrder.h"

#include <cstring>

namespace sarvello {

void encodeType(const TYPESTRUCT& type, uint8_t* out)
{
    // All 64 name bytes are copied as they are, including whatever follows the terminating NUL.
    std::memcpy(out, type.name, sizeof type.name);
    out[64] = type.kind;
    out[65] = type.poolSize;
    out[66] = type.mainCount;
    out[67] = type.special;
    out[68] = type.compressed;
    out[69] = type.urlCount;
    // urlBlockSize goes at offset 70 and drawCount at 72, as two bytes each, followed by the
    // four-byte drawBlockSize at 74, giving 78 bytes in all.
    le::store16(out + 70, type.urlBlockSize);
    le::store16(out + 72, type.drawCount);
    le::store32(out + 74, type.drawBlockSize);
}

TYPESTRUCT decodeType(const uint8_t* in)
{
    // Value-initialised, so the record starts with every field zero.
    TYPESTRUCT type{};
    std::memcpy(type.name, in, sizeof type.name);
    type.kind = in[64];
    type.poolSize = in[65];
    type.mainCount = in[66];
    type.special = in[67];
    type.compressed = in[68];
    type.urlCount = in[69];
    type.urlBlockSize = le::load16(in + 70);
    type.drawCount = le::load16(in + 72);
    type.drawBlockSize = le::load32(in + 74);
    return type;
}

void encodeDraw(const NUMSTRUCT& draw, uint8_t* out)
{
    le::store64(out, draw.issue);
    std::memcpy(out + 8, draw.numbers, sizeof draw.numbers);
    out[18] = draw.specialNumber;
    // Reserved bytes are always written as zero, while decodeDraw keeps what a file held there, so
    // reading and then writing a record clears them.
    out[19] = 0;
    le::store32(out + 20, draw.present);
    // Signed fields are cast to unsigned for storing and back when read, so a negative value
    // survives as its two's complement bytes; -1 is stored as FF FF FF FF.
    le::store32(out + 24, static_cast<uint32_t>(draw.sales));
    le::store16(out + 28, static_cast<uint16_t>(draw.topPrizeCount));
    le::store32(out + 30, static_cast<uint32_t>(draw.topPrizeAmount));
    le::store16(out + 34, static_cast<uint16_t>(draw.secondPrizeCount));
    le::store32(out + 36, static_cast<uint32_t>(draw.secondPrizeAmount));
    le::store16(out + 40, static_cast<uint16_t>(draw.year));
    out[42] = draw.month;
    out[43] = draw.day;
    out[44] = draw.hour;
    out[45] = draw.minute;
    out[46] = 0;
    out[47] = 0;
}

NUMSTRUCT decodeDraw(const uint8_t* in)
{
    NUMSTRUCT draw{};
    draw.issue = le::load64(in);
    std::memcpy(draw.numbers, in + 8, sizeof draw.numbers);
    draw.specialNumber = in[18];
    draw.reserved1 = in[19];
    draw.present = le::load32(in + 20);
    draw.sales = static_cast<int32_t>(le::load32(in + 24));
    draw.topPrizeCount = static_cast<int16_t>(le::load16(in + 28));
    draw.topPrizeAmount = static_cast<int32_t>(le::load32(in + 30));
    draw.secondPrizeCount = static_cast<int16_t>(le::load16(in + 34));
    draw.secondPrizeAmount = static_cast<int32_t>(le::load32(in + 36));
    draw.year = static_cast<int16_t>(le::load16(in + 40));
    draw.month = in[42];
    draw.day = in[43];
    draw.hour = in[44];
    draw.minute = in[45];
    draw.reserved2[0] = in[46];
    draw.reserved2[1] = in[47];
    return draw;
}

void encodeSource(const DATAUPDATEURL& source, uint8_t* out)
{
    // The URL fills bytes 0..255 and the format fills bytes 256..767, both copied raw.
    std::memcpy(out, source.url, sizeof source.url);
    std::memcpy(out + 256, source.format, sizeof source.format);
}

DATAUPDATEURL decodeSource(const uint8_t* in)
{
    DATAUPDATEURL source{};
    std::memcpy(source.url, in, sizeof source.url);
    std::memcpy(source.format, in + 256, sizeof source.format);
    return source;
}

} // namespace sarvello
