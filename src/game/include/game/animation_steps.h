// The card animation's clock: steps of 1/360 s, counted from the first frame's clock reading.
#pragma once

#include <cstdint>

// One degree of roll and 0.01 units of sinking a step: a turn takes half a second at any refresh rate.
inline constexpr int kAnimationStepsPerSecond = 360;
// A quarter of a second: what one frame runs at most after a stall; the rest is dropped.
inline constexpr int kMostStepsPerFrame = 90;

struct AnimationSteps {
  bool started = false;
  double firstFrame = 0.0;   // clockSeconds of the first frame
  std::int64_t counted = 0;  // steps due from firstFrame to the last frame, whether run or dropped
};
