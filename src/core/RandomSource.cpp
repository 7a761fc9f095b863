#include "core/RandomSource.h"

namespace sarvello {

void RandomSource::seedFromTime(uint32_t seconds)
{
    // t = 17 gives 17 × 1 × 2147483647, which wraps to 2147483631; any t divisible by 16 seeds 0.
    m_state = seconds * (seconds % 16u) * 2147483647u;
}

RandomSource& randomSource()
{
    static RandomSource source;
    return source;
}

} // namespace sarvello
