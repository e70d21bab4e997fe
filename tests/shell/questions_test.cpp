// The leave and new-game questions: keys held, clicks, and what each answer leaves behind.
#include "menu/questions.h"

#include "play_fixture.h"
#include "test_pictures/view.h"

namespace {

using Names = std::vector<ButtonName>;
const Names kLeaveQuestion{ButtonName::LeavePanel, ButtonName::LeaveYes, ButtonName::LeaveNo};
const Names kNewGameQuestion{ButtonName::NewGamePanel, ButtonName::NewGameYes, ButtonName::NewGameNo};
const Names kMainMenuButtons{ButtonName::Start, ButtonName::Settings, ButtonName::Exit};

class Questions : public Play {
 protected:
  // One mismatch, then every pair but the last, which is left sinking when this returns.
  void clearTableButLastPair() {
    turnCard(0);
    turnCard(1);
    h.frame(360 + 1 + 180);  // a second's wait, the release, the turn back
    for (int pair = 0; pair < 9; ++pair) {
      turnCard(1);
      turnCard(2);
      sinkAway();
    }
    ASSERT_EQ(g.cardCount, 2);
    turnCard(0);
    turnCard(1);
  }
  void sinkAway() {
    const int before = g.cardCount;
    for (int i = 0; i < 4000 && g.cardCount > before - 2; ++i) h.frame();
  }
};

TEST_F(Questions, EscOpensTheLeaveQuestionAboveItsYesAndNoTiles) {
  h.pressKeyForOneFrame(platform::kKeyEscape);
  EXPECT_EQ(h.buttonNames(), kLeaveQuestion);
  const ScreenPoint panel = h.buttonPoint(ButtonName::LeavePanel);
  const ScreenPoint yes = h.buttonPoint(ButtonName::LeaveYes);
  const ScreenPoint no = h.buttonPoint(ButtonName::LeaveNo);
  EXPECT_LT(panel.y, yes.y);
  EXPECT_LT(yes.x, no.x);  // yes on the left
  EXPECT_EQ(yes.y, no.y);
  // Esc again while it is shown changes nothing; a click on the panel neither.
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.click(panel);
  EXPECT_EQ(h.buttonNames(), kLeaveQuestion);
  // Behind the question a card does not turn, but time goes on.
  h.moveTo(h.cardPoint(12));
  h.pressLeft();
  h.frame();
  EXPECT_EQ(card(12).turnState, TurnState::Idle);
  h.frame(360);  // a second of steps
  EXPECT_EQ(g.elapsedSeconds, 2);
}

TEST_F(Questions, NoAnswerByClickGoesOnPlayingAndEscStillHeldReopens) {
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.click(h.buttonPoint(ButtonName::LeaveNo));
  EXPECT_EQ(g.buttonCount, 0);
  EXPECT_EQ(g.screenState, ScreenState::GameScreen);

  h.holdKey(platform::kKeyEscape);
  h.frame();
  h.holdKey(platform::kKeyN);
  h.frame();  // the no answer closes it
  EXPECT_EQ(g.buttonCount, 0);
  h.releaseKey(platform::kKeyN);
  h.frame();  // Esc still held: open again
  EXPECT_EQ(h.buttonNames(), kLeaveQuestion);
}

TEST_F(Questions, YesAnswerLeavesWithEverythingReset) {
  turnCard(4);  // one card of a try face up
  h.advanceClock(3.0);
  h.frame();
  h.holdKey(platform::kKeyEscape);
  h.frame();
  h.releaseKey(platform::kKeyEscape);
  const Handle strip = g.stripSprite;
  h.click(h.buttonPoint(ButtonName::LeaveYes));
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuButtons);
  EXPECT_EQ(g.cardCount, 0);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.elapsedSeconds, 0);
  EXPECT_EQ(g.firstRevealed, 255);
  EXPECT_FALSE(h.engine().entityExists(strip));
  EXPECT_TRUE(h.engine().entityExists(g.titleSprite));
  // The next game starts with no card revealed.
  h.click(h.buttonPoint(ButtonName::Start));
  EXPECT_TRUE(allIdle());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(card(i).faceState, FaceState::Hidden);
}

TEST_F(Questions, LeavingMidTurnLeavesNoTraceInTheNextDeal) {
  pressCard(6);
  h.frame(90);
  h.holdKey(platform::kKeyEscape);
  h.holdKey(platform::kKeyI);
  h.frame();  // opened and answered in one frame
  h.releaseKey(platform::kKeyEscape);
  h.releaseKey(platform::kKeyI);
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  h.click(h.buttonPoint(ButtonName::Start));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(card(i).turnFrames, 0);
    EXPECT_EQ(card(i).faceSwapped, 0);
    EXPECT_EQ(h.engine().EntityRoll(card(i).entity), 0.0f);
  }
}

TEST_F(Questions, LeavingDuringAMismatchWaitCarriesTheWaitIntoTheNextGame) {
  turnCard(0);
  turnCard(1);
  ASSERT_EQ(g.mismatchWait, 1);
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.pressKeyForOneFrame(platform::kKeyI);
  EXPECT_EQ(g.mismatchWait, 1);
  h.click(h.buttonPoint(ButtonName::Start));
  pressCard(3);
  EXPECT_EQ(card(3).turnState, TurnState::Idle);  // no card starts until the second is over
  h.frame(360);
  EXPECT_EQ(g.mismatchWait, 0);
  pressCard(3);
  EXPECT_EQ(card(3).turnState, TurnState::Turning);
}

TEST_F(Questions, IAndNInOneFrameIsHandledFirst) {
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.holdKey(platform::kKeyI);
  h.holdKey(platform::kKeyN);
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuButtons);  // N found nothing to answer
}

TEST_F(Questions, TheEmptyTableBringsTheNewGameQuestionWithTheSecondsStandingStill) {
  clearTableButLastPair();
  sinkAway();
  EXPECT_EQ(g.cardCount, 0);
  EXPECT_EQ(h.buttonNames(), kNewGameQuestion);
  EXPECT_EQ(g.tries, 11);  // ten pairs plus the one mismatch
  const int seconds = g.elapsedSeconds;
  h.frame(5 * 360);  // five seconds with no card
  EXPECT_EQ(g.elapsedSeconds, seconds);

  // Yes with I and a press in the same frame, over the place where the first card is about to be dealt: the
  // press finds no button and is used up.
  const test_support::TablePlace firstCard = test_support::cardPlace(0);
  h.moveTo(h.project(static_cast<float>(firstCard.x), -0.9f, static_cast<float>(firstCard.z)));
  h.holdKey(platform::kKeyI);
  h.holdKey(platform::kKeyN);
  h.pressLeft();
  h.frame();
  h.releaseKey(platform::kKeyI);
  h.releaseKey(platform::kKeyN);
  EXPECT_EQ(g.cardCount, 20);
  EXPECT_EQ(g.buttonCount, 0);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.elapsedSeconds, 1);  // more than a second since the last tick: counted in the deal's frame
  h.frame(5);
  EXPECT_TRUE(allIdle());
  h.releaseLeft();
}

TEST_F(Questions, NHeldThroughTheLeaveQuestionOnAnEmptyTableLeadsToTheMainMenu) {
  clearTableButLastPair();
  h.frame(100);
  h.pressKeyForOneFrame(platform::kKeyEscape);
  sinkAway();
  ASSERT_EQ(g.cardCount, 0);
  EXPECT_EQ(h.buttonNames(), kLeaveQuestion);  // the question kept the new-game question away
  h.holdKey(platform::kKeyN);
  h.frame();
  EXPECT_EQ(h.buttonNames(), kNewGameQuestion);
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuButtons);
}

TEST_F(Questions, NoAnswerOfTheNewGameQuestionByClickLeaves) {
  clearTableButLastPair();
  sinkAway();
  h.click(h.buttonPoint(ButtonName::NewGamePanel));
  EXPECT_EQ(h.buttonNames(), kNewGameQuestion);
  h.click(h.buttonPoint(ButtonName::NewGameNo));
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.elapsedSeconds, 0);
}

TEST_F(Questions, AWholeGameToTheNewGameQuestionThenANewDealThenLeaving) {
  int expectedTries = 0;
  // The strip counts the game's first second at the deal, then one more for each second on the clock.
  const std::int64_t dealt = h.backend.ticks;
  auto secondsOnTheClock = [&] {
    return 1 + static_cast<int>((h.backend.ticks - dealt) / test_input::HeadlessBackend::kTicksPerSecond);
  };
  // Pairs by position in the original deal; positions move up as pairs go, so track entities.
  for (int round = 0; round < 10; ++round) {
    // A deliberate mismatch first in every other round.
    if (round % 2 == 0 && g.cardCount > 2) {
      int other = 1;
      while (card(other).pairId == card(0).pairId) ++other;
      turnCard(0);
      turnCard(other);
      ++expectedTries;
      h.frame(360 + 1 + 180);  // a second's wait, the release, the turn back
      ASSERT_TRUE(allIdle());
    }
    int partner = 1;
    while (card(partner).pairId != card(0).pairId) ++partner;
    turnCard(0);
    turnCard(partner);
    ++expectedTries;
    EXPECT_EQ(g.tries, expectedTries);
    sinkAway();
    EXPECT_NEAR(g.elapsedSeconds, secondsOnTheClock(), 1);
  }
  EXPECT_EQ(g.cardCount, 0);
  EXPECT_EQ(h.buttonNames(), kNewGameQuestion);
  EXPECT_EQ(g.tries, 15);

  const Handle strip = g.stripSprite;
  h.click(h.buttonPoint(ButtonName::NewGameYes));
  EXPECT_EQ(g.cardCount, 20);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.stripSprite, strip);  // the same strip goes on
  EXPECT_TRUE(allIdle());

  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.pressKeyForOneFrame(platform::kKeyI);
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.elapsedSeconds, 0);
}

}  // namespace
