#pragma once

#include <vector>

namespace sarvello {

// The width or height of a collapsed bar: a strip that keeps its corner button reachable.
inline constexpr int kCollapsedBarSize = 13;

// The sizes a bar takes while it slides from `current` to `target`: a constant step of a 48th of the way plus one
// pixel in the direction of travel, until the next step would reach or pass the target, which comes last.
// Empty when the bar is already there.
std::vector<int> barAnimationSizes(int current, int target);

} // namespace sarvello
