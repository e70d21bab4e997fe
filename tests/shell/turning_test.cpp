// Turning cards, matching pairs, mismatches and the clicks that must be dropped.
#include "play_fixture.h"

namespace {

TEST_F(Play, TheKnownDealIsInPlace) {
  for (auto [a, b] : {std::pair{0, 19}, std::pair{1, 2}, std::pair{17, 18}})
    EXPECT_EQ(card(a).pairId, card(b).pairId);
  EXPECT_NE(card(0).pairId, card(1).pairId);
}

TEST_F(Play, OneTurnFrameByFrame) {
  const Handle back = g.currentBackTexture;
  pressCard(7);
  EXPECT_EQ(card(7).turnState, TurnState::Turning);
  EXPECT_EQ(card(7).turnFrames, 1);  // the first step is due in the frame of the click
  EXPECT_FLOAT_EQ(roll(7), 1.0f);
  h.frame(63);
  EXPECT_EQ(card(7).turnFrames, 64);
  EXPECT_EQ(h.engine().entityTexture(card(7).entity), back);
  EXPECT_EQ(card(7).faceState, FaceState::Hidden);
  h.frame();
  EXPECT_FLOAT_EQ(roll(7), 65.0f);
  EXPECT_EQ(h.engine().entityTexture(card(7).entity), g.faceTextures[card(7).pairId]);
  EXPECT_EQ(card(7).faceState, FaceState::Revealed);
  EXPECT_EQ(card(7).faceSwapped, 1);
  h.frame(114);
  EXPECT_FLOAT_EQ(roll(7), 179.0f);
  EXPECT_EQ(card(7).turnState, TurnState::Turning);
  h.frame();
  EXPECT_EQ(card(7).turnState, TurnState::Idle);
  EXPECT_EQ(roll(7), 180.0f);
  EXPECT_EQ(card(7).turnFrames, 0);
  EXPECT_EQ(card(7).faceSwapped, 0);
  EXPECT_EQ(g.firstRevealed, 7);
  EXPECT_EQ(g.tries, 0);
}

TEST_F(Play, AMatchCountsATrySinksBothAndRemovesThemBelowTheCamera) {
  turnCard(1);
  turnCard(2);
  EXPECT_EQ(g.tries, 1);
  EXPECT_EQ(g.firstRevealed, 255);
  EXPECT_EQ(card(1).turnState, TurnState::Vanishing);
  EXPECT_EQ(card(2).turnState, TurnState::Vanishing);
  // The first card lies before the second: both take their first step in the next frame.
  EXPECT_FLOAT_EQ(h.engine().EntityY(card(1).entity), -1.0f);
  h.frame();
  EXPECT_NEAR(h.engine().EntityY(card(1).entity), -1.01f, 1e-5);
  EXPECT_NEAR(h.engine().EntityY(card(2).entity), -1.01f, 1e-5);

  const Handle first = card(1).entity;
  const Handle third = card(3).entity;
  const int frames =
      1 + framesUntilRemoved(first, [&] { EXPECT_LE(5.0f - h.engine().EntityY(first), 25.0f + 0.011f); });
  EXPECT_NEAR(frames, 1900, 2);
  // Card 2 moved up into position 1 and was not visited again in that frame: it goes one frame later.
  EXPECT_EQ(g.cardCount, 19);
  EXPECT_EQ(card(1).turnState, TurnState::Vanishing);
  h.frame();
  EXPECT_EQ(g.cardCount, 18);
  EXPECT_EQ(card(1).entity, third);
  EXPECT_EQ(g.buttonCount, 0);
}

TEST_F(Play, WhenTheFirstCardLiesBehindTheSecondItSinksOneStepAhead) {
  turnCard(19);
  turnCard(0);
  EXPECT_NEAR(h.engine().EntityY(card(19).entity), -1.01f, 1e-5);
  EXPECT_FLOAT_EQ(h.engine().EntityY(card(0).entity), -1.0f);
}

TEST_F(Play, TheRemovalDepthFollowsTheCamera) {
  h.moveTo({1000, 20});
  h.rollWheel(-2);  // back to 6 above the pivot
  h.frame();
  turnCard(3);
  turnCard(4);
  EXPECT_NEAR(framesUntilRemoved(card(3).entity), 1800, 2);  // below y = -19 instead of -20
}

TEST_F(Play, AMismatchWaitsOneSecondOnTheClockThenBothTurnBackTogether) {
  turnCard(0);
  pressCard(1);
  h.frame(177);
  clockToNextWholeSecond();
  const double second = h.backend.now();
  h.frame();  // the second card's last step
  EXPECT_EQ(g.tries, 1);
  EXPECT_EQ(g.mismatchWait, 1);
  EXPECT_EQ(g.waitStart, second);
  EXPECT_EQ(card(0).turnState, TurnState::Waiting);
  EXPECT_EQ(card(1).turnState, TurnState::Waiting);
  // However many frames pass, the wait is a second on the clock.
  h.backend.ticksPerSwap = 0;
  h.frame(1000);
  EXPECT_EQ(g.mismatchWait, 1);
  h.backend.ticksPerSwap = test_input::HeadlessBackend::kTicksPerStep;
  h.frame(359);  // their clocks run to 359 steps after the second's start
  EXPECT_EQ(g.mismatchWait, 1);
  EXPECT_EQ(card(0).turnState, TurnState::Waiting);
  h.frame();  // 360 steps: exactly one second
  EXPECT_EQ(g.mismatchWait, 0);
  EXPECT_EQ(card(0).turnState, TurnState::Waiting);  // released in the next frame
  h.frame();
  EXPECT_EQ(card(0).turnState, TurnState::Turning);
  EXPECT_EQ(card(1).turnState, TurnState::Turning);
  h.frame(64);
  EXPECT_FLOAT_EQ(roll(0), 244.0f);
  EXPECT_EQ(card(0).faceState, FaceState::Revealed);
  h.frame();
  EXPECT_EQ(card(0).faceState, FaceState::Hidden);
  EXPECT_EQ(h.engine().entityTexture(card(0).entity), g.currentBackTexture);
  h.frame(114);
  EXPECT_EQ(card(0).turnState, TurnState::Turning);
  EXPECT_EQ(card(1).turnState, TurnState::Turning);
  h.frame();
  EXPECT_TRUE(allIdle());
  EXPECT_EQ(roll(0), 0.0f);
  EXPECT_EQ(roll(1), 0.0f);
  EXPECT_EQ(card(1).faceState, FaceState::Hidden);
  EXPECT_EQ(g.tries, 1);
}

TEST_F(Play, ClicksThatMustBeDroppedLeaveNoTrace) {
  // During a turn.
  pressCard(5);
  h.frame(10);
  pressCard(6);
  h.frame(200);
  EXPECT_EQ(card(6).turnState, TurnState::Idle);
  EXPECT_EQ(card(6).faceState, FaceState::Hidden);
  EXPECT_EQ(g.firstRevealed, 5);

  // On the face-up first card.
  pressCard(5);
  h.frame(200);
  EXPECT_TRUE(allIdle());
  EXPECT_EQ(g.firstRevealed, 5);

  // With the button held from one card to another, only the first starts.
  h.moveTo(h.cardPoint(7));
  h.pressLeft();
  h.frame(180);
  h.moveTo(h.cardPoint(8));
  h.frame(200);
  h.releaseLeft();
  EXPECT_EQ(card(8).faceState, FaceState::Hidden);
  EXPECT_EQ(g.mismatchWait, 1);

  // During the mismatch wait.
  pressCard(9);
  h.frame(5);
  EXPECT_EQ(card(9).turnState, TurnState::Idle);
  h.advanceClock(1.0);
  h.frame(400);
  EXPECT_TRUE(allIdle());
  EXPECT_EQ(card(9).faceState, FaceState::Hidden);

  // During a sinking.
  turnCard(1);
  turnCard(2);
  h.frame(5);
  pressCard(10);
  h.frame(300);
  EXPECT_EQ(card(10).turnState, TurnState::Idle);
  EXPECT_EQ(card(10).faceState, FaceState::Hidden);
}

}  // namespace
