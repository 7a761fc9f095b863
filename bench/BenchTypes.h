#pragma once

#include "core/Records.h"

namespace sarvello::bench {

// The type most benchmarks use: six main numbers of 1..33 and one special of 1..16 from a pool of its own.
inline TYPESTRUCT ssqType()
{
    TYPESTRUCT type{};
    type.kind = 1;
    type.poolSize = 33;
    type.mainCount = 6;
    type.special = 16;
    return type;
}

} // namespace sarvello::bench
