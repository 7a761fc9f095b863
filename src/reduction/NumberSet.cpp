#include "reduction/NumberSet.h"

#include <algorithm>

namespace sarvello {

int NumberSet::betMultiplier() const
{
    return !specials.empty() && multiplierByte != 0 ? multiplierByte : 1;
}

int64_t NumberSet::resultCount() const
{
    if (levels.empty() || step == 0)
        return count;
    const auto threshold = static_cast<uint8_t>(std::min(step, kMaxStep));
    return std::count_if(levels.begin(), levels.end(), [threshold](uint8_t level) { return level >= threshold; });
}

bool NumberSet::stepBack()
{
    if (!canStepBack())
        return false;
    --step;
    return true;
}

bool NumberSet::stepForward()
{
    if (!canStepForward())
        return false;
    ++step;
    return true;
}

} // namespace sarvello
