// The cards' pace on the clock: a turn takes half a second at any frame rate, every due step runs, and a
// stall runs at most a quarter of a second of steps.
#include <algorithm>

#include "play_fixture.h"

namespace {

using test_input::HeadlessBackend;

constexpr double kTicksPerSecond = static_cast<double>(HeadlessBackend::kTicksPerSecond);

class PaceAtFrameRates : public Play, public testing::WithParamInterface<int> {};

TEST_P(PaceAtFrameRates, ATurnTakesHalfASecondWithItsPictureChangingAfter65Steps) {
  const int rate = GetParam();
  // Within a frame's interval, or a step's where frames come quicker than steps.
  const double tolerance = std::max(1.0 / rate, 1.0 / 360);
  h.backend.ticksPerSwap = HeadlessBackend::kTicksPerSecond / rate;
  h.frame(3);
  // The click comes between the last frame and the next, which runs the steps due since the last.
  const std::int64_t clicked = h.backend.ticks - h.backend.ticksPerSwap;
  pressCard(7);
  double swappedAt = -1.0;
  double idleAt = -1.0;
  for (int frame = 0; frame < 2 * rate && idleAt < 0; ++frame) {
    // The clock of the frame just run: the swap has moved it on since.
    const double at =
        static_cast<double>(h.backend.ticks - h.backend.ticksPerSwap - clicked) / kTicksPerSecond;
    if (swappedAt < 0 && card(7).faceState == FaceState::Revealed) swappedAt = at;
    if (card(7).turnState == TurnState::Idle) idleAt = at;
    if (idleAt < 0) h.frame();
  }
  EXPECT_NEAR(swappedAt, 65.0 / 360, tolerance);
  EXPECT_NEAR(idleAt, 0.5, tolerance);
  EXPECT_EQ(roll(7), 180.0f);
  EXPECT_EQ(g.firstRevealed, 7);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, PaceAtFrameRates, testing::Values(30, 60, 144, 240, 1000));

TEST_F(Play, UnevenFramesRunEveryStepTheClockMakesDue) {
  // Milliseconds between frames, up to the longest that still runs all its steps.
  const std::int64_t intervals[] = {1, 17, 3, 40, 7, 250, 16, 33, 2, 9};
  const std::int64_t countedBefore = g.animation.counted;
  pressCard(7);
  for (std::size_t frame = 0; card(7).turnState == TurnState::Turning && frame < 1000; ++frame) {
    const std::int64_t steps = g.animation.counted - countedBefore;
    ASSERT_EQ(roll(7), static_cast<float>(steps)) << "frame " << frame;
    h.backend.ticksPerSwap =
        intervals[frame % std::size(intervals)] * HeadlessBackend::kTicksPerSecond / 1000;
    h.frame();
  }
  EXPECT_EQ(card(7).turnState, TurnState::Idle);
  EXPECT_EQ(roll(7), 180.0f);
  EXPECT_GE(g.animation.counted - countedBefore, 180);
}

TEST_F(Play, AStallRunsAQuarterSecondOfStepsInATurnAndInASinking) {
  pressCard(7);
  h.frame(59);
  h.advanceClock(3.0);
  h.frame();
  EXPECT_FLOAT_EQ(roll(7), 150.0f);  // 60 steps, then 90 of the stall's
  h.frame();
  EXPECT_FLOAT_EQ(roll(7), 151.0f);  // the rest of the stall was dropped
  h.frame(29);
  ASSERT_EQ(card(7).turnState, TurnState::Idle);

  turnCard(8);  // its pair: both sink
  h.frame(10);
  EXPECT_NEAR(h.engine().EntityY(card(7).entity), -1.1f, 1e-4);
  h.advanceClock(3.0);
  h.frame();
  EXPECT_NEAR(h.engine().EntityY(card(7).entity), -2.0f, 1e-4);
  h.frame();
  EXPECT_NEAR(h.engine().EntityY(card(7).entity), -2.01f, 1e-4);
}

// A hidden page's stall, as a browser reports it: the cards and the seconds go on from where they stood; the
// mismatch wait's second is the clock's, and ends at the first frame back.
TEST_F(Play, AHiddenStallPausesTheCardsAndTheSecondsButNotTheMismatchWait) {
  pressCard(7);
  h.frame(59);
  const std::int32_t seconds = g.elapsedSeconds;
  const double sinceTick = g.now - g.lastTick;
  h.advanceClock(60.0);
  h.backend.hiddenSeconds = 60.0;
  h.frame();
  EXPECT_FLOAT_EQ(roll(7), 61.0f) << "one step, this frame's own";
  EXPECT_EQ(g.elapsedSeconds, seconds);
  EXPECT_NEAR(g.now - g.lastTick, sinceTick + 1.0 / 360, 1e-9);
  h.frame(119);
  ASSERT_EQ(card(7).turnState, TurnState::Idle);

  turnCard(9);  // not its pair: a mismatch
  h.frame();
  ASSERT_EQ(g.mismatchWait, 1);
  h.advanceClock(2.0);
  h.backend.hiddenSeconds = 2.0;
  h.frame();
  EXPECT_EQ(g.mismatchWait, 0);
  h.frame();
  EXPECT_EQ(card(7).turnState, TurnState::Turning);
  EXPECT_EQ(card(9).turnState, TurnState::Turning);
}

TEST_F(Play, AClickInAFrameWithNoStepDueStartsTheCardAtTheNextDueStep) {
  h.backend.ticksPerSwap = 0;  // the click's frame reads the clock of the one before it
  h.frame();
  pressCard(7);
  EXPECT_EQ(g.stepsDue, 0);
  EXPECT_EQ(card(7).turnState, TurnState::Turning);
  EXPECT_EQ(card(7).turnFrames, 0);
  EXPECT_EQ(roll(7), 0.0f);
  pressCard(8);  // the board is not idle: dropped
  h.backend.ticksPerSwap = HeadlessBackend::kTicksPerStep;
  h.frame();
  h.frame();
  EXPECT_EQ(card(7).turnFrames, 1);
  EXPECT_FLOAT_EQ(roll(7), 1.0f);
  EXPECT_EQ(card(8).turnState, TurnState::Idle);
}

}  // namespace
