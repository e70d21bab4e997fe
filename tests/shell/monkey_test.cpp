// Random mouse, wheel, keys and focus changes for many frames, with the game's invariants checked after each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "menu/main_menu.h"
#include "menu/questions.h"
#include "menu/settings_screen.h"
#include "test_game/headless_game.h"

namespace {

using Names = std::vector<ButtonName>;

// Frames to run; CIMERPAR_MONKEY_FRAMES asks for a longer run.
int monkeyFrames() {
  const char* asked = std::getenv("CIMERPAR_MONKEY_FRAMES");
  return asked ? std::atoi(asked) : 30000;
}

class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) { h_.start(); }

  void run(int frames) {
    for (int f = 0; f < frames; ++f) {
      act();
      h_.frame();
      // K or the exit button would end the program here; the monkey plays on.
      if (h_.game.quitRequested) {
        h_.game.quitRequested = false;
        ++quits_;
      }
      checkInvariants(f);
      if (::testing::Test::HasFailure()) return;
      ++seen_[h_.game.screenState];
      if (h_.game.cardCount > 0 && h_.game.cardCount < 20) ++framesWithPairsGone_;
    }
  }

  int framesIn(ScreenState state) { return seen_[state]; }
  int framesWithPairsGone() const { return framesWithPairsGone_; }

 private:
  int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // One of the first n places of a list.
  std::size_t place(int n) { return static_cast<std::size_t>(chance(n)); }

  // Somewhere worth clicking most of the time: a live button or card, else anywhere, in or out.
  ScreenPoint target() {
    const Game& g = h_.game;
    // Often the partner of the card already up, so that pairs really sink and go.
    if (g.firstRevealed != 255 && chance(2) == 0) {
      for (std::size_t i = 0; i < g.cardCount; ++i) {
        if (i != g.firstRevealed && g.cards[i].pairId == g.cards[g.firstRevealed].pairId) {
          return h_.projectEntity(g.cards[i].entity, 0.1f);
        }
      }
    }
    if (chance(3) != 0) {
      if (g.buttonCount > 0 && chance(2) == 0)
        return h_.projectEntity(g.buttons[place(g.buttonCount)].entity, 0.1f);
      if (g.cardCount > 0) return h_.projectEntity(g.cards[place(g.cardCount)].entity, 0.1f);
    }
    return {chance(1200) - 80, chance(900) - 60};
  }

  void act() {
    test_input::HeadlessBackend& backend = h_.backend;
    using Kind = platform::InputEvent::Kind;
    if (chance(4) == 0) {
      const ScreenPoint p = target();
      if (p.x < 0 || p.y < 0 || p.x >= 1024 || p.y >= 768) {
        backend.queued.push_back({Kind::PointerLeave});
      } else {
        backend.queued.push_back({Kind::PointerMove, p.x, p.y});
      }
    }
    if (chance(3) == 0) {
      const int button = chance(8) == 0 ? chance(5) : 0;
      const bool down = (h_.platform.input().buttons >> button & 1) == 0;
      backend.queued.push_back({down ? Kind::ButtonDown : Kind::ButtonUp, 0, 0, button});
    }
    if (chance(20) == 0) backend.queued.push_back({Kind::Wheel, 0, 0, 0, chance(2) ? 1 : -1});
    if (chance(400) == 0) backend.queued.push_back({chance(3) ? Kind::FocusGained : Kind::FocusLost});
    // Keys are pressed for a few frames at a time; Esc is rarer, so games last long enough to finish.
    static constexpr int kKeys[] = {platform::kKeyEscape, platform::kKeyI, platform::kKeyN,
                                    platform::kKeyK,      platform::kKeyV, 30};
    if (chance(40) == 0) {
      const int pick = chance(6);
      if (pick != 0 || chance(8) == 0) keyFrames_[pick] = 1 + chance(40);
    }
    for (int k = 0; k < 6; ++k) {
      backend.held[static_cast<std::size_t>(kKeys[k])] = keyFrames_[k] > 0;
      if (keyFrames_[k] > 0) --keyFrames_[k];
    }
    backend.advanceClock(chance(100) == 0 ? 1.5 : 0.004);
  }

  void checkInvariants(int frame) {
    const Game& g = h_.game;
    const engine::Engine& e = h_.engine();
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_LE(static_cast<int>(g.screenState), 2);
    // Each list keeps one spare element past its count, through every screen change and removal; no other
    // test checks the spare.
    ASSERT_EQ(g.buttons.size(), g.buttonCount + 1u);
    ASSERT_EQ(g.cards.size(), g.cardCount + 1u);
    ASSERT_LE(g.cardCount, 20);
    ASSERT_LE(g.mismatchWait, 1);

    const Names names = h_.buttonNames();
    static const std::map<ScreenState, std::set<Names>> kAllowed{
        {ScreenState::MainMenu, {{ButtonName::Start, ButtonName::Settings, ButtonName::Exit}}},
        {ScreenState::Settings, {{ButtonName::Back, ButtonName::Backdrop, ButtonName::CardBack}}},
        {ScreenState::GameScreen,
         {{},
          {ButtonName::LeavePanel, ButtonName::LeaveYes, ButtonName::LeaveNo},
          {ButtonName::NewGamePanel, ButtonName::NewGameYes, ButtonName::NewGameNo}}}};
    ASSERT_TRUE(kAllowed.at(g.screenState).count(names)) << "buttons of no single screen";
    if (g.screenState != ScreenState::GameScreen ||
        (!names.empty() && names[0] == ButtonName::NewGamePanel)) {
      ASSERT_EQ(g.cardCount, 0);
    }
    ASSERT_EQ(e.entityExists(g.titleSprite), g.screenState == ScreenState::MainMenu);

    std::map<int, int> perId;
    int idleFaceUp = 0;
    for (std::size_t i = 0; i < g.cardCount; ++i) {
      const Card& c = g.cards[i];
      ASSERT_TRUE(c.turnState == TurnState::Idle || c.turnState == TurnState::Turning ||
                  c.turnState == TurnState::Waiting || c.turnState == TurnState::Vanishing)
          << wordOf(c.turnState);
      ASSERT_TRUE(c.faceState == FaceState::Hidden || c.faceState == FaceState::Revealed)
          << wordOf(c.faceState);
      ASSERT_GE(c.pairId, 1);
      ASSERT_LE(c.pairId, 63);
      ASSERT_LT(c.turnFrames, 180);
      ASSERT_TRUE(e.entityExists(c.entity));
      ASSERT_EQ(e.entityTexture(c.entity),
                c.faceState == FaceState::Revealed ? g.faceTextures[c.pairId] : g.currentBackTexture);
      if (c.turnState == TurnState::Idle && c.faceState == FaceState::Revealed) ++idleFaceUp;
      ASSERT_LE(++perId[c.pairId], 2);
    }
    ASSERT_LE(idleFaceUp, 1);
    if (g.firstRevealed != 255) {
      ASSERT_LT(g.firstRevealed, g.cardCount);
      ASSERT_EQ(g.cards[g.firstRevealed].faceState, FaceState::Revealed);
    } else {
      ASSERT_EQ(idleFaceUp, 0);
    }
    // Camera, pivot, light, backdrop; the title in the menu; the strip in a game; buttons and cards.
    const std::size_t expected = 4u + (g.screenState == ScreenState::MainMenu) +
                                 (g.screenState == ScreenState::GameScreen) + g.buttonCount + g.cardCount;
    ASSERT_EQ(e.liveEntityCount(), expected);
  }

  HeadlessGame h_;
  std::mt19937 random_;
  std::map<ScreenState, int> seen_;
  int quits_ = 0;
  int framesWithPairsGone_ = 0;
  int keyFrames_[6] = {};
};

TEST(MonkeyTest, RandomInputKeepsEveryInvariant) {
  Monkey monkey(20261215);
  monkey.run(monkeyFrames());
  // The monkey reached every screen and matched pairs, so the run covered real play.
  EXPECT_GT(monkey.framesIn(ScreenState::MainMenu), 0);
  EXPECT_GT(monkey.framesIn(ScreenState::Settings), 0);
  EXPECT_GT(monkey.framesIn(ScreenState::GameScreen), 0);
  EXPECT_GT(monkey.framesWithPairsGone(), 0);
}

}  // namespace
