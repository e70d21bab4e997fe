// Playing by the navigation keys: the focus on each screen, Enter or Space acting as a click, the mark round
// the focused item, and the words said aloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "play_fixture.h"

namespace {

using platform::NavKey;

// The known deal's pairs, by card position as dealt: (0,19), (1,2), (3,4) ... (17,18).
const std::vector<std::pair<int, int>> kPairs{{0, 19}, {1, 2},   {3, 4},   {5, 6},   {7, 8},
                                              {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}};

// Card p of a deal as the player sees it: card 0 at the bottom right, card 19 at the top left.
TablePlace placeOfDealt(int p) {
  return {static_cast<std::uint8_t>(3 - p / 5), static_cast<std::uint8_t>(4 - p % 5)};
}

// A game in the main menu, its first deal known, played by the keys.
class KeyPlay : public Play {
 protected:
  void SetUp() override {
    h.start();
    scriptDeal();
  }

  // Presses in one frame, in this order.
  void press(std::initializer_list<NavKey> keys, bool repeat = false) {
    for (const NavKey key : keys) h.pressNav(key, repeat);
    h.frame();
  }
  void press(NavKey key, bool repeat = false) { press({key}, repeat); }

  ButtonName focusedName() const {
    for (std::size_t i = 0; i < g.buttonCount; ++i) {
      if (g.buttons[i].entity == g.focus.button) return g.buttons[i].name;
    }
    ADD_FAILURE() << "the focus is on no live button";
    return ButtonName::LeavePanel;
  }

  // The dealt cards' entities, by their position in the deal, taken once the game is on the table.
  void noteDeal() {
    dealt.clear();
    for (std::size_t i = 0; i < g.cardCount; ++i) dealt.push_back(g.cards[i].entity);
  }
  // Arrows, one a frame, until the focus is on dealt card p; fails after twelve.
  void focusOn(int p) {
    const TablePlace target = placeOfDealt(p);
    for (int i = 0; i < 12 && !(g.focus.card == target); ++i) {
      const TablePlace at = g.focus.card;
      if (at.row != target.row) {
        press(at.row > target.row ? NavKey::Up : NavKey::Down);
      } else {
        press(at.column > target.column ? NavKey::Left : NavKey::Right);
      }
    }
    ASSERT_EQ(g.focus.card, target) << "the arrows did not reach card " << p;
  }
  // Focus on the card, Enter, and frames until its turn has ended.
  void turnByKeys(int p) {
    focusOn(p);
    press(NavKey::Activate);
    h.frame(179);
  }
  int framesUntilGone(int p) { return framesUntilRemoved(dealt[static_cast<std::size_t>(p)]); }
  const Card* dealtCard(int p) const {
    for (std::size_t i = 0; i < g.cardCount; ++i) {
      if (g.cards[i].entity == dealt[static_cast<std::size_t>(p)]) return &g.cards[i];
    }
    return nullptr;
  }

  // Whether the words were said since the last clearSaid, in this order.
  bool saidInOrder(const std::vector<std::string>& words) const {
    auto from = h.backend.announced.begin();
    for (const std::string& word : words) {
      from = std::find(from, h.backend.announced.end(), word);
      if (from == h.backend.announced.end()) return false;
      ++from;
    }
    return true;
  }
  std::string said() const {
    std::string all;
    for (const std::string& word : h.backend.announced) all += "[" + word + "] ";
    return all;
  }
  void clearSaid() { h.backend.announced.clear(); }

  std::vector<Handle> dealt;
};

TEST_F(KeyPlay, AWholeGameFromTheMainMenuByTheNavigationKeysAlone) {
  g.armsNames[1] = "vörös mezőben arany oroszlán";
  EXPECT_TRUE(saidInOrder({"Főmenü", "Játék kezdése"})) << said();
  EXPECT_EQ(focusedName(), ButtonName::Start);

  // The settings, both tiles stepped once, and back.
  press(NavKey::Down);
  EXPECT_EQ(focusedName(), ButtonName::Settings);
  press(NavKey::Activate);
  ASSERT_EQ(g.screenState, ScreenState::Settings);
  EXPECT_EQ(focusedName(), ButtonName::Back);
  clearSaid();
  press(NavKey::Down);
  EXPECT_EQ(focusedName(), ButtonName::Backdrop);
  press(NavKey::Activate);
  EXPECT_EQ(g.backdropIndex, 1);
  press(NavKey::Right);
  EXPECT_EQ(focusedName(), ButtonName::CardBack);
  press(NavKey::Activate);
  EXPECT_EQ(g.backIndex, 1);
  EXPECT_TRUE(saidInOrder({"Képernyőháttér: tejút", "Képernyőháttér: zöld posztó", "Kártyahátlap: 1. hátlap",
                           "Kártyahátlap: 2. hátlap"}))
      << said();
  press(NavKey::Home);
  press(NavKey::Activate);
  ASSERT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(focusedName(), ButtonName::Start);

  clearSaid();
  press(NavKey::Activate);
  ASSERT_EQ(g.screenState, ScreenState::GameScreen);
  EXPECT_EQ(g.focus.card, placeOfDealt(19)) << "the table starts on its top-left card";
  EXPECT_TRUE(saidInOrder({"Játék", "1. sor, 1. lap"})) << said();
  noteDeal();
  EXPECT_EQ(h.engine().entityTexture(g.cards[0].entity), g.backTextures[1]) << "the chosen back";

  // A mismatch first: card 19 (arms 1) and card 1 (arms 2).
  clearSaid();
  turnByKeys(19);
  turnByKeys(1);
  EXPECT_EQ(g.tries, 1);
  EXPECT_TRUE(saidInOrder({"vörös mezőben arany oroszlán", "4. sor, 4. lap", "2. címer", "Nem pár.",
                           "Próbák: 1, idő: " + std::to_string(g.elapsedSeconds) + " mp"}))
      << said();
  // A second on the clock, a frame that ends the wait, one that starts the turns back, and their 180 steps.
  h.advanceClock(1.0);
  h.frame(182);
  ASSERT_TRUE(allIdle());

  // Then every pair; the leave question, answered no, in the middle.
  for (std::size_t i = 0; i < kPairs.size(); ++i) {
    if (i == 5) {
      h.pressKeyForOneFrame(platform::kKeyEscape);
      ASSERT_EQ(h.buttonNames().size(), 3u);
      EXPECT_EQ(focusedName(), ButtonName::LeaveNo);
      const TablePlace before = g.focus.card;
      press(NavKey::Activate);
      ASSERT_EQ(g.buttonCount, 0) << "no: back to the table";
      EXPECT_EQ(g.focus.card, before) << "the focus goes back to its card";
    }
    turnByKeys(kPairs[i].first);
    turnByKeys(kPairs[i].second);
    ASSERT_LT(framesUntilGone(kPairs[i].first), 5000);
    h.frame();
  }
  EXPECT_EQ(g.cardCount, 0);
  EXPECT_EQ(g.tries, 11);
  ASSERT_EQ(h.buttonNames().size(), 3u) << "the new-game question";
  EXPECT_EQ(focusedName(), ButtonName::NewGameYes);
  const std::string end = "Vége a játéknak. Próbák: 11, idő: " + std::to_string(g.elapsedSeconds) + " mp";
  EXPECT_TRUE(saidInOrder({"Pár!", end, "Új játék?", "Igen"})) << said();

  // Yes deals again; then Esc, and yes to leaving.
  press(NavKey::Activate);
  ASSERT_EQ(g.cardCount, 20);
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.focus.card, placeOfDealt(19));
  h.pressKeyForOneFrame(platform::kKeyEscape);
  press(NavKey::Home);
  EXPECT_EQ(focusedName(), ButtonName::LeaveYes);
  press(NavKey::Activate);
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(focusedName(), ButtonName::Start);
}

// The arrows by the screen's layout: menus to the nearest item that way, the table through its rows and
// columns; nothing wraps.
TEST_F(KeyPlay, ArrowsHomeAndEndOnEachScreen) {
  struct Step {
    NavKey key;
    ButtonName expected;
  };
  // Main menu: a column; settings: back above two tiles, the background's on the left.
  for (const Step& step : {Step{NavKey::Up, ButtonName::Start}, Step{NavKey::Left, ButtonName::Start},
                           Step{NavKey::End, ButtonName::Exit}, Step{NavKey::Down, ButtonName::Exit},
                           Step{NavKey::Up, ButtonName::Settings}, Step{NavKey::Home, ButtonName::Start}}) {
    press(step.key);
    EXPECT_EQ(focusedName(), step.expected);
  }
  press({NavKey::Down, NavKey::Activate});
  ASSERT_EQ(g.screenState, ScreenState::Settings);
  for (const Step& step :
       {Step{NavKey::Right, ButtonName::CardBack}, Step{NavKey::Right, ButtonName::CardBack},
        Step{NavKey::Left, ButtonName::Backdrop}, Step{NavKey::Up, ButtonName::Back},
        Step{NavKey::End, ButtonName::CardBack}}) {
    press(step.key);
    EXPECT_EQ(focusedName(), step.expected);
  }
  press({NavKey::Home, NavKey::Activate, NavKey::Activate});
  ASSERT_EQ(g.screenState, ScreenState::MainMenu)
      << "the second Enter was made for the settings, which had gone";
  press(NavKey::Activate);
  ASSERT_EQ(g.screenState, ScreenState::GameScreen);
  noteDeal();
  struct TableStep {
    NavKey key;
    int card;  // as dealt
  };
  for (const TableStep& step :
       {TableStep{NavKey::Left, 19}, TableStep{NavKey::Up, 19}, TableStep{NavKey::Right, 18},
        TableStep{NavKey::Down, 13}, TableStep{NavKey::End, 0}, TableStep{NavKey::Right, 0},
        TableStep{NavKey::Down, 0}, TableStep{NavKey::Home, 19}}) {
    press(step.key);
    EXPECT_EQ(g.focus.card, placeOfDealt(step.card)) << "towards card " << step.card;
  }
  // In a question only the answers take the focus: yes on the left, no on the right.
  h.pressKeyForOneFrame(platform::kKeyEscape);
  for (const Step& step :
       {Step{NavKey::Up, ButtonName::LeaveNo}, Step{NavKey::Left, ButtonName::LeaveYes},
        Step{NavKey::Left, ButtonName::LeaveYes}, Step{NavKey::End, ButtonName::LeaveNo}}) {
    press(step.key);
    EXPECT_EQ(focusedName(), step.expected);
  }
}

TEST_F(KeyPlay, TheFocusPassesOverGoneCardsAndLeavesASinkingOne) {
  press(NavKey::Activate);
  noteDeal();
  // Cards 1 and 2, in the bottom row, go.
  turnByKeys(1);
  turnByKeys(2);
  // The second card of the pair is focused as it starts to sink: the nearest card left takes the focus, of
  // two as near the first read (card 7 above it, before card 3 beside it).
  EXPECT_EQ(g.focus.card, placeOfDealt(7));
  ASSERT_LT(framesUntilGone(2), 5000);
  h.frame();
  focusOn(0);
  press(NavKey::Left);
  EXPECT_EQ(g.focus.card, placeOfDealt(3)) << "along the row past the two gone places";
  press(NavKey::Right);
  EXPECT_EQ(g.focus.card, placeOfDealt(0));
  focusOn(6);
  press(NavKey::Down);
  EXPECT_EQ(g.focus.card, placeOfDealt(0)) << "its place below gone: the nearest card of the row below";
}

TEST_F(KeyPlay, AQuestionClosingAfterTheFocusedCardWentGoesToTheNearestCardLeft) {
  press(NavKey::Activate);
  noteDeal();
  turnByKeys(1);
  // Card 2 is turned and the leave question opened while it turns: it ends its turn and sinks behind it.
  focusOn(2);
  press(NavKey::Activate);
  h.frame(50);
  h.pressKeyForOneFrame(platform::kKeyEscape);
  ASSERT_LT(framesUntilGone(2), 5000);
  press(NavKey::Activate);  // no
  ASSERT_EQ(g.buttonCount, 0);
  EXPECT_EQ(g.focus.card, placeOfDealt(7));
}

TEST_F(KeyPlay, APressActsOnceAndNotWhileACardMovesAndTheKeyRepeatOnlyMoves) {
  press(NavKey::Activate);
  noteDeal();
  press(NavKey::Activate, true);
  EXPECT_TRUE(allIdle()) << "Enter's key repeat does not press";
  press(NavKey::Right, true);
  EXPECT_EQ(g.focus.card, placeOfDealt(18)) << "an arrow's key repeat moves";
  press(NavKey::Activate);
  EXPECT_EQ(dealtCard(18)->turnState, TurnState::Turning);
  h.frame(90);
  press({NavKey::Right, NavKey::Activate});
  EXPECT_EQ(g.focus.card, placeOfDealt(17));
  h.frame(100);
  EXPECT_EQ(dealtCard(17)->turnState, TurnState::Idle) << "a press while a card moves is dropped";
  EXPECT_EQ(dealtCard(17)->faceState, FaceState::Hidden);
  // A face-up card stays up.
  press({NavKey::Left, NavKey::Activate});
  EXPECT_TRUE(allIdle());
  EXPECT_EQ(dealtCard(18)->faceState, FaceState::Revealed);
}

TEST_F(KeyPlay, ThePressesOfAFrameRunAfterTheClickInTheirOrderAndNotOnAScreenThatWent) {
  // The click starts the game; the press was made for the main menu and does nothing.
  h.moveTo(h.buttonPoint(ButtonName::Start));
  h.pressLeft();
  h.pressNav(NavKey::Activate);
  h.frame();
  h.releaseLeft();
  ASSERT_EQ(g.screenState, ScreenState::GameScreen);
  h.frame();
  EXPECT_TRUE(allIdle());
  noteDeal();
  // A click on card 5 and presses in the same frame: the click turns its card first, so Enter finds a card
  // moving; the arrows move the focus two places in their order.
  h.moveTo(h.cardPoint(5));
  h.pressLeft();
  h.pressNav(NavKey::Right);
  h.pressNav(NavKey::Right);
  h.pressNav(NavKey::Activate);
  h.frame();
  h.releaseLeft();
  EXPECT_EQ(dealtCard(5)->turnState, TurnState::Turning);
  EXPECT_EQ(dealtCard(17)->turnState, TurnState::Idle);
  EXPECT_EQ(g.focus.card, placeOfDealt(17));
  // Esc opens the leave question: the presses of that frame were made for the table and do nothing.
  h.frame(179);
  h.holdKey(platform::kKeyEscape);
  h.pressNav(NavKey::Activate);
  h.frame();
  h.releaseKey(platform::kKeyEscape);
  EXPECT_EQ(h.buttonNames().size(), 3u) << "the leave question stays: its no was not pressed";
}

// The mark: nothing of it until a navigation key, gone when the pointer moves or clicks, hung on the focused
// item and turning with it.
TEST_F(KeyPlay, TheMarkShowsFromANavigationKeyUntilThePointerMovesOrClicks) {
  const std::size_t entities = h.engine().liveEntityCount();
  h.click(h.buttonPoint(ButtonName::Settings));
  h.click(h.buttonPoint(ButtonName::Back));
  EXPECT_EQ(g.focus.mark.item, 0u);
  EXPECT_EQ(h.engine().liveEntityCount(), entities) << "a mouse player's scene has nothing more";
  const std::size_t textures = h.engine().textureCount();

  press(NavKey::Down);
  EXPECT_EQ(g.focus.mark.item, g.focus.button);
  EXPECT_EQ(h.engine().liveEntityCount(), entities + 8);
  EXPECT_EQ(h.engine().textureCount(), textures + 1) << "the dark line's, made once";
  h.moveTo({100, 700});  // over the backdrop alone
  h.frame();
  EXPECT_EQ(h.engine().liveEntityCount(), entities) << "the pointer moved";
  press(NavKey::Up);
  EXPECT_EQ(h.engine().liveEntityCount(), entities + 8);
  EXPECT_EQ(h.engine().textureCount(), textures + 1);
  h.pressLeft();
  h.frame();
  h.releaseLeft();
  h.frame();
  EXPECT_EQ(h.engine().liveEntityCount(), entities) << "the pointer clicked";

  // On the table it turns with its card, beside the card's face.
  press({NavKey::Home, NavKey::Activate});
  ASSERT_EQ(g.screenState, ScreenState::GameScreen);
  const Handle card = g.cards[19].entity;
  EXPECT_EQ(g.focus.mark.item, card);
  for (const Handle box : g.focus.mark.boxes) {
    const float dx = std::fabs(h.engine().EntityX(box, 1) - h.engine().EntityX(card, 1));
    const float dz = std::fabs(h.engine().EntityZ(box, 1) - h.engine().EntityZ(card, 1));
    EXPECT_TRUE(dx > 1.0f || dz > 1.0f) << "a box over the card";
  }
  press(NavKey::Activate);
  h.frame(89);
  const Handle side = g.focus.mark.boxes[0];
  EXPECT_GT(std::fabs(h.engine().EntityY(side, 1) - h.engine().EntityY(card, 1)), 0.9f)
      << "a quarter turn stands the mark's side up with the card's";
  // A question's answers take it; leaving frees it with the answers.
  h.pressKeyForOneFrame(platform::kKeyEscape);
  press(NavKey::Left);
  EXPECT_EQ(g.focus.mark.item, g.focus.button);
  press(NavKey::Activate);
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.engine().liveEntityCount(), entities + 8)
      << "the main menu's mark, and nothing left of the game's";
}

// The same order of cards played by the keys and by the mouse, from the start button to the new-game
// question: frames and the game's seconds.
TEST_F(KeyPlay, AWholeGameTakesAsLongByTheKeysAsByTheMouse) {
  const auto playWhole = [&](bool byKeys) {
    const int swapsBefore = h.backend.swaps;
    if (byKeys) {
      press(NavKey::Activate);
    } else {
      h.click(h.buttonPoint(ButtonName::Start));
    }
    noteDeal();
    for (const auto& [first, second] : kPairs) {
      for (const int p : {first, second}) {
        if (byKeys) {
          turnByKeys(p);
        } else {
          const Card* card = dealtCard(p);
          const int position = static_cast<int>(card - g.cards.data());
          turnCard(position);
        }
      }
      framesUntilGone(first);
      h.frame();
    }
    EXPECT_EQ(g.cardCount, 0);
    EXPECT_EQ(h.buttonNames().size(), 3u);
    const std::pair<int, int> taken{h.backend.swaps - swapsBefore, g.elapsedSeconds};
    h.pressKeyForOneFrame(platform::kKeyN);
    return taken;
  };
  const auto [keyFrames, keySeconds] = playWhole(true);
  scriptDeal();
  const auto [mouseFrames, mouseSeconds] = playWhole(false);
  std::printf("whole game: by keys %d frames, %d s of the game's clock; by the mouse %d frames, %d s\n",
              keyFrames, keySeconds, mouseFrames, mouseSeconds);
  EXPECT_GT(keyFrames, 0);
  EXPECT_GT(mouseFrames, 0);
}

}  // namespace
