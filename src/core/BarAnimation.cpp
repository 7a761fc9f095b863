/*
 * Computes the whole sequence of intermediate sizes for a bar's slide in one call.
 */
#include "core/BarAnimation.h"

namespace sarvello {

std::vector<int> barAnimationSizes(int current, int target)
{
    std::vector<int> sizes;
    if (current == target)
        return sizes;
    const int direction = target > current ? 1 : -1;
    // Example: from 100 to 13 the step is -87/48 - 1 = -1 - 1 = -2, giving 98, 96, ..., 14, then
    // 13 itself.
    const int step = (target - current) / 48 + direction;
    for (int size = current + step; (target - size) * direction > 0; size += step)
        sizes.push_back(size);
    sizes.push_back(target);
    return sizes;
}

} // namespace sarvello
