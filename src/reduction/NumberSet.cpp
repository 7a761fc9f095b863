/*
 * Counting, stepping and display helpers over the levels and combination bytes of a NumberSet.
 */
#include "reduction/NumberSet.h"

#include <algorithm>

namespace sarvello {

int NumberSet::betMultiplier() const
{
    return !specials.empty() && multiplierByte != 0 ? multiplierByte : 1;
}

int64_t NumberSet::resultCount() const
{
    // With no levels, or at step 0, every combination is in the result, because a level is never
    // below 0.
    if (levels.empty() || step == 0)
        return count;
    // The step is clamped to 255 so it fits the byte levels. Example: step 3 over the levels {0,
    // 3, 5, 2} counts 2.
    const auto threshold = static_cast<uint8_t>(std::min(step, kMaxStep));
    return std::count_if(levels.begin(), levels.end(), [threshold](uint8_t level) { return level >= threshold; });
}

QString NumberSet::rowText(int32_t c, int special, bool positional) const
{
    // Copies out the free numbers; for non-positional kinds the bankers are merged in and the
    // whole row is sorted.
    std::vector<uint8_t> numbers(combination(c), combination(c) + freeCount);
    if (!positional) {
        numbers.insert(numbers.end(), bankers.begin(), bankers.end());
        std::sort(numbers.begin(), numbers.end());
    }
    QString text;
    for (const uint8_t number : numbers)
        text += QString::asprintf(" %2d ", number);
    if (special >= 0)
        text += QString::asprintf("  + %2d ", special);
    return text;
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
