// Counting the card animation's steps from the clock: exact over long play, and a stall drops steps.
#include "shell/animation_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(AnimationClock, CountsFromTheFirstReadingAndDropsWhatAStallMakesDue) {
  AnimationSteps steps;
  struct Reading {
    double now;
    int due;
  };
  // Uptime of a few days, where a float would have lost the step long ago.
  const double boot = 250000.0;
  for (const Reading& r : {Reading{boot, 0},                       // the first frame only starts the count
                           Reading{boot + 0.5 / 360, 0},           // no step due yet
                           Reading{boot + 1.0 / 360, 1},           // the first
                           Reading{boot + 10.0 / 360, 9},          // those since the last frame
                           Reading{boot + 3.0, 90},                // a stall: a quarter second of steps
                           Reading{boot + 3.0 + 1.0 / 360, 1},     // the rest was dropped, not piled up
                           Reading{boot + 2.0, 0},                 // a clock that steps back runs none
                           Reading{boot + 3.0 + 2.0 / 360, 1}}) {  // and counts nothing twice
    EXPECT_EQ(takeDueSteps(steps, r.now), r.due) << "at " << (r.now - boot) * 360 << " steps";
  }
}

TEST(AnimationClock, AnHourOfFramesAt144ASecondDriftsByNoStep) {
  AnimationSteps steps;
  // A clock read as nanoseconds since a boot sixty days ago, as the platform's counter gives it.
  const std::int64_t boot = 60LL * 24 * 3600 * 1'000'000'000;
  std::int64_t total = 0;
  for (std::int64_t frame = 0; frame <= 144 * 3600; ++frame) {
    const std::int64_t ns = boot + frame * 1'000'000'000 / 144;
    total += takeDueSteps(steps, static_cast<double>(ns) / 1e9);
  }
  EXPECT_EQ(total, 360 * 3600);
}

}  // namespace
