#pragma once

#include "core/Records.h"

#include <cstdint>

namespace sarvello::fuzz {

// One of four types of different kinds, chosen by the input's first byte.
inline TYPESTRUCT typeFor(uint8_t pick)
{
    static const TYPESTRUCT types[] = {
        {{}, 1, 33, 6, 16, 0, 0, 0, 0, 0},
        {{}, 2, 10, 3, 0, 0, 0, 0, 0, 0},
        {{}, 0, 30, 7, 1, 0, 0, 0, 0, 0},
        {{}, 6, 20, 1, 0, 0, 0, 0, 0, 0},
    };
    return types[pick % 4];
}

} // namespace sarvello::fuzz
