// A game screen with a known deal: pairs (0,19), (1,2), (3,4) ... (17,18), ids 1 to 10.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include "menu/main_menu.h"
#include "test_game/headless_game.h"

inline std::deque<double> knownDealDraws() {
  std::deque<double> draws{0.0, 0.99};  // card 0 gets id 1 and the last unpaired card, 19
  for (int id = 2; id <= 10; ++id) {
    draws.push_back((id - 1) / 63.0 + 1e-9);
    draws.push_back(0.0);  // the next unpaired card
  }
  return draws;
}

class Play : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    scriptDeal();
    h.moveTo(h.buttonPoint(ButtonName::Start));
    h.pressLeft();
    h.frame();
    h.releaseLeft();
    h.moveTo({1000, 20});
    h.frame();  // the first game frame sees the button up
  }
  void scriptDeal() {
    draws = knownDealDraws();
    // Later deals draw from an ordinary generator.
    h.platform.setRandomSource([this] {
      if (draws.empty()) return static_cast<double>(fallback()) / 4294967296.0;
      const double value = draws.front();
      draws.pop_front();
      return value;
    });
  }
  // A press over the card in this frame; the pointer and button stay there, released.
  void pressCard(int position) {
    h.moveTo(h.cardPoint(position));
    h.pressLeft();
    h.frame();
    h.releaseLeft();
  }
  // Presses the card, then runs frames until its turn has ended (180 frames of one step each, in all).
  void turnCard(int position) {
    pressCard(position);
    h.frame(179);
  }
  // Runs frames until the sinking card's entity is gone, at most 5000; `eachFrame` looks at every frame
  // first. Gives the number of frames run.
  int framesUntilRemoved(
      Handle entity, const std::function<void()>& eachFrame = [] {}) {
    int frames = 0;
    while (h.engine().entityExists(entity) && frames < 5000) {
      eachFrame();
      h.frame();
      ++frames;
    }
    return frames;
  }
  // Whole seconds are exact in binary, unlike most step times: a test that watches a one-second rule end
  // exactly starts it there. The jump is under a second, so the next frame runs at most its share of steps.
  void clockToNextWholeSecond() {
    constexpr std::int64_t second = test_input::HeadlessBackend::kTicksPerSecond;
    h.backend.ticks = (h.backend.ticks / second + 1) * second;
  }
  const Card& card(int position) const { return h.game.cards[static_cast<std::size_t>(position)]; }
  float roll(int position) { return h.engine().EntityRoll(card(position).entity); }
  bool allIdle() const {
    for (std::size_t i = 0; i < h.game.cardCount; ++i) {
      if (h.game.cards[i].turnState != TurnState::Idle) return false;
    }
    return true;
  }

  HeadlessGame h;
  Game& g = h.game;
  std::deque<double> draws;
  std::mt19937 fallback{7};
};
