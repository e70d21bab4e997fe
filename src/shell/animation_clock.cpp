// Counting the card animation's steps exactly from the clock, so no frame rate or hour of play drifts them.
#include "shell/animation_clock.h"

#include <algorithm>
#include <cmath>

namespace {

// A reading this close below a step's moment counts as on it: k / 360 s is not exact in binary, and a
// clock that ticks in whole steps must give one step a tick, never 0 then 2.
constexpr double kStepTolerance = 1e-6;

}  // namespace

int takeDueSteps(AnimationSteps& steps, double now) {
  if (!steps.started) {
    steps.started = true;
    steps.firstFrame = now;
    steps.counted = 0;
    return 0;
  }
  // From the first reading, not from the last frame's: an accumulated sum would drift.
  const double sinceFirst = (now - steps.firstFrame) * kAnimationStepsPerSecond;
  const auto due = static_cast<std::int64_t>(std::floor(sinceFirst + kStepTolerance));
  if (due <= steps.counted) return 0;
  const std::int64_t fresh = due - steps.counted;
  steps.counted = due;
  return static_cast<int>(std::min<std::int64_t>(fresh, kMostStepsPerFrame));
}
