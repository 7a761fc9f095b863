/*
 * Converts a purchase entry to and from its 20-byte file record one field at a time. Explicit
 * little-endian stores make the bytes independent of the host's byte order and struct layout.
 */
#include "purchase/PurchaseData.h"

#include "core/ByteOrder.h"

#include <bit>
#include <cstring>

namespace sarvello {

void encodePurchase(const PURCHASEDATA& entry, uint8_t* out)
{
    le::store32(out, static_cast<uint32_t>(entry.numberOffset));
    le::store32(out + 4, static_cast<uint32_t>(entry.specialOffset));
    out[8] = entry.numberCount;
    out[9] = entry.specialCount;
    out[10] = static_cast<uint8_t>(entry.hits);
    out[11] = static_cast<uint8_t>(entry.specialHits);
    std::memcpy(out + 12, entry.reserved, 4);
    // The float's bits are stored as a 32-bit integer, so its byte order is fixed like the
    // offsets'.
    le::store32(out + 16, std::bit_cast<uint32_t>(entry.score));
}

PURCHASEDATA decodePurchase(const uint8_t* in)
{
    PURCHASEDATA entry;
    entry.numberOffset = static_cast<int32_t>(le::load32(in));
    entry.specialOffset = static_cast<int32_t>(le::load32(in + 4));
    entry.numberCount = in[8];
    entry.specialCount = in[9];
    // Hits are read back as signed bytes, so the -1 of an unchecked entry survives the round trip
    // as -1, not 255.
    entry.hits = static_cast<int8_t>(in[10]);
    entry.specialHits = static_cast<int8_t>(in[11]);
    std::memcpy(entry.reserved, in + 12, 4);
    entry.score = std::bit_cast<float>(le::load32(in + 16));
    return entry;
}

} // namespace sarvello
