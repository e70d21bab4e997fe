// The wheel zoom: bounds tested before each step, whole steps, refused motion kept for later.
#include <gtest/gtest.h>

#include "test_support/headless_game.h"

namespace {

class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    h.click(h.buttonPoint("jatkezdgomb"));
    h.moveTo({512, 20});  // in range, over no card
  }
  float distance() { return h.engine().EntityDistance(h.game.camera, h.game.pivot); }
  // Rolls the wheel by these units, one frame each.
  void roll(std::initializer_list<int> units) {
    for (int u : units) {
      h.rollWheel(u);
      h.frame();
    }
  }
  HeadlessGame h;
};

TEST_F(Zoom, StepsAndBounds) {
  struct Case {
    const char* what;
    std::vector<int> units;
    float distance;
    int lastWheel;
  };
  const std::vector<Case> cases{
      {"away from the user at the start does nothing", {1}, 5.0f, 0},
      {"towards the user moves back half a unit each", {-1, -1, -1}, 6.5f, -3},
      {"ten back reach 10, the eleventh is refused", std::vector<int>(11, -1), 10.0f, -10},
      {"three refused forward units must be cancelled first", {1, 1, 1, -1, -1, -1}, 5.0f, 0},
      {"the fourth unit back after three refused ones moves", {1, 1, 1, -1, -1, -1, -1}, 5.5f, -1},
      {"back and forth", {-1, -1, 1}, 5.5f, -1},
      {"a large step is taken whole past the bound", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -4}, 11.5f, -13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame fresh;
    fresh.start();
    fresh.click(fresh.buttonPoint("jatkezdgomb"));
    fresh.moveTo({512, 20});
    for (int u : c.units) {
      fresh.rollWheel(u);
      fresh.frame();
    }
    EXPECT_NEAR(fresh.engine().EntityDistance(fresh.game.camera, fresh.game.pivot), c.distance, 1e-4);
    EXPECT_EQ(fresh.game.lastWheel, c.lastWheel);
    EXPECT_NEAR(fresh.engine().EntityPitch(fresh.game.camera), 90.0f, 1e-3);  // still aimed at the pivot
  }
}

TEST(ZoomFromTheMenu, FourUnitsBackInTheMenuAreTakenWholeInTheFirstGameFrame) {
  HeadlessGame h;
  h.start();
  h.moveTo({512, 20});
  h.rollWheel(-4);
  h.frame(3);
  EXPECT_FLOAT_EQ(h.engine().EntityY(h.game.camera), 5.0f);  // the menu does not zoom
  h.click(h.buttonPoint("jatkezdgomb"));
  // The press frame dealt the cards; the release frame is the first game frame.
  EXPECT_NEAR(h.engine().EntityDistance(h.game.camera, h.game.pivot), 7.0f, 1e-4);
  EXPECT_EQ(h.game.lastWheel, -4);
}

TEST_F(Zoom, NoTestWithThePointerOutOfRangeOrBehindAQuestion) {
  h.moveTo({0, 300});
  roll({-1, -1});
  EXPECT_FLOAT_EQ(distance(), 5.0f);
  EXPECT_EQ(h.game.lastWheel, 0);

  h.platform.input().inside = false;  // no reading at all
  roll({-1});
  EXPECT_FLOAT_EQ(distance(), 5.0f);

  h.moveTo({512, 20});
  h.holdKey(platform::kKeyEscape);
  roll({-1});
  EXPECT_EQ(h.game.buttonCount, 3);
  EXPECT_FLOAT_EQ(distance(), 5.0f);
  h.releaseKey(platform::kKeyEscape);
  h.holdKey(platform::kKeyN);
  h.frame();
  h.releaseKey(platform::kKeyN);
  h.frame();
  // All four units came through at once.
  EXPECT_NEAR(distance(), 7.0f, 1e-4);
}

TEST_F(Zoom, TheZoomStaysInTheMenusAndTheNextGame) {
  roll({-1, -1});
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.pressKeyForOneFrame(platform::kKeyI);
  ASSERT_EQ(h.game.screenState, kMainMenu);
  EXPECT_NEAR(distance(), 6.0f, 1e-4);
  h.click(h.buttonPoint("jatkezdgomb"));
  EXPECT_NEAR(distance(), 6.0f, 1e-4);
}

}  // namespace
