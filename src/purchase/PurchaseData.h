#pragma once

#include <cstddef>
#include <cstdint>

namespace sarvello {

// One bet of the purchase list. The numbers live in the list's two byte blocks; the entry holds where. This is also
// the record of the purchase list file, so the layout is fixed and checked below; it is still read and written
// field by field, little-endian, whatever the host is.
#pragma pack(push, 1)

struct PURCHASEDATA {
    int32_t numberOffset = 0; // first main number within the number block
    int32_t specialOffset = 0; // first special number within the special block; 0 without specials
    uint8_t numberCount = 0; // 1..10
    uint8_t specialCount = 0; // 0 = none
    int8_t hits = -1; // main numbers matched by the last prize check; -1 = not checked
    int8_t specialHits = -1;
    uint8_t reserved[4] = {0, 0, 0, 0};
    float score = 0.0f;
};

#pragma pack(pop)

static_assert(sizeof(PURCHASEDATA) == 20);
static_assert(offsetof(PURCHASEDATA, specialOffset) == 4);
static_assert(offsetof(PURCHASEDATA, numberCount) == 8);
static_assert(offsetof(PURCHASEDATA, specialCount) == 9);
static_assert(offsetof(PURCHASEDATA, hits) == 10);
static_assert(offsetof(PURCHASEDATA, specialHits) == 11);
static_assert(offsetof(PURCHASEDATA, reserved) == 12);
static_assert(offsetof(PURCHASEDATA, score) == 16);

inline constexpr int kPurchaseRecordSize = 20;
// The most numbers one bet holds in either part.
inline constexpr int kMaxBetNumbers = 10;

void encodePurchase(const PURCHASEDATA& entry, uint8_t* out);
PURCHASEDATA decodePurchase(const uint8_t* in);

} // namespace sarvello
