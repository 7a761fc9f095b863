/*
 * Declares the packed records for a type, a draw and an update source. Static asserts pin each
 * record's size and its checked offsets to the byte layout that encode and decode use. Also
 * declares the record sizes used for buffers, the bits telling which optional draw fields are
 * filled, and the encode and decode functions.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace sarvello {

// The three stored records. Their layouts are the file layouts, so they are packed and checked below; reading and
// writing still goes field by field through encode/decode, little-endian, whatever the host is.
#pragma pack(push, 1)

struct TYPESTRUCT {
    char name[64]; // GBK, NUL-terminated
    uint8_t kind;
    uint8_t poolSize;
    uint8_t mainCount;
    uint8_t special; // kinds 0, 2: 0/1; kinds 1, 3, 4, 5: size of the special pool
    uint8_t compressed;
    uint8_t urlCount;
    uint16_t urlBlockSize;
    uint16_t drawCount;
    uint32_t drawBlockSize;
};

struct NUMSTRUCT {
    uint64_t issue;
    // Ten slots, the count kMainNumberSlots gives.
    uint8_t numbers[10];
    uint8_t specialNumber;
    uint8_t reserved1;
    // A set of PresentBit flags telling which of the fields after it hold values.
    uint32_t present;
    int32_t sales;
    int16_t topPrizeCount;
    int32_t topPrizeAmount;
    int16_t secondPrizeCount;
    int32_t secondPrizeAmount;
    // Year is two bytes while month, day, hour and minute take one byte each.
    int16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t reserved2[2];
};

struct DATAUPDATEURL {
    char url[256];
    char format[512];
};

#pragma pack(pop)

// If a field's type or order changes, these fail to compile, which keeps the structs in step with
// the offsets Records.cpp writes.
static_assert(sizeof(TYPESTRUCT) == 78);
static_assert(offsetof(TYPESTRUCT, kind) == 64);
static_assert(offsetof(TYPESTRUCT, compressed) == 68);
static_assert(offsetof(TYPESTRUCT, urlBlockSize) == 70);
static_assert(offsetof(TYPESTRUCT, drawCount) == 72);
static_assert(offsetof(TYPESTRUCT, drawBlockSize) == 74);

static_assert(sizeof(NUMSTRUCT) == 48);
static_assert(offsetof(NUMSTRUCT, numbers) == 8);
static_assert(offsetof(NUMSTRUCT, specialNumber) == 18);
static_assert(offsetof(NUMSTRUCT, present) == 20);
static_assert(offsetof(NUMSTRUCT, sales) == 24);
static_assert(offsetof(NUMSTRUCT, topPrizeCount) == 28);
static_assert(offsetof(NUMSTRUCT, topPrizeAmount) == 30);
static_assert(offsetof(NUMSTRUCT, secondPrizeCount) == 34);
static_assert(offsetof(NUMSTRUCT, secondPrizeAmount) == 36);
static_assert(offsetof(NUMSTRUCT, year) == 40);
static_assert(offsetof(NUMSTRUCT, month) == 42);
static_assert(offsetof(NUMSTRUCT, minute) == 45);

static_assert(sizeof(DATAUPDATEURL) == 768);
static_assert(offsetof(DATAUPDATEURL, format) == 256);

// The same sizes as the asserts above, given as int for buffer arithmetic.
inline constexpr int kTypeRecordSize = 78;
inline constexpr int kDrawRecordSize = 48;
inline constexpr int kSourceRecordSize = 768;
inline constexpr int kMainNumberSlots = 10;
inline constexpr int kSourceSlots = 8;

// Bits of NUMSTRUCT::present.
enum PresentBit : uint32_t {
    // Flags combine by OR: a draw with its sales and its year filled in has present = 0x01 | 0x40
    // = 0x41.
    PresentSales = 0x01,
    PresentTopPrizeCount = 0x02,
    PresentTopPrizeAmount = 0x04,
    PresentSecondPrizeCount = 0x08,
    PresentSecondPrizeAmount = 0x10,
    // A single bit covers both month and day, and hour and minute have no bit of their own.
    PresentMonthDay = 0x20,
    PresentYear = 0x40,
};

void encodeType(const TYPESTRUCT& type, uint8_t* out);
TYPESTRUCT decodeType(const uint8_t* in);
void encodeDraw(const NUMSTRUCT& draw, uint8_t* out);
NUMSTRUCT decodeDraw(const uint8_t* in);
void encodeSource(const DATAUPDATEURL& source, uint8_t* out);
DATAUPDATEURL decodeSource(const uint8_t* in);

} // namespace sarvello
