// The wheel zoom: bounds tested before each step, whole steps, refused motion kept for later.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <ostream>
#include <vector>

#include "menu/main_menu.h"
#include "test_game/headless_game.h"

namespace {

class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    h.click(h.buttonPoint(ButtonName::Start));
    h.moveTo({512, 20});  // in range, over no card
  }
  float distance() { return h.engine().EntityDistance(h.game.camera, h.game.pivot); }
  // Rolls the wheel by these units, one frame each.
  void roll(const std::vector<int>& units) {
    for (int u : units) {
      h.rollWheel(u);
      h.frame();
    }
  }
  HeadlessGame h;
};

struct StepCase {
  const char* what;
  std::vector<int> units;
  float distance;
  int lastWheel;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

const StepCase kStepCases[] = {
    {"away from the user at the start does nothing", {1}, 5.0f, 0},
    {"towards the user moves back half a unit each", {-1, -1, -1}, 6.5f, -3},
    {"ten back reach 10, the eleventh is refused", std::vector<int>(11, -1), 10.0f, -10},
    {"three refused forward units must be cancelled first", {1, 1, 1, -1, -1, -1}, 5.0f, 0},
    {"the fourth unit back after three refused ones moves", {1, 1, 1, -1, -1, -1, -1}, 5.5f, -1},
    {"back and forth", {-1, -1, 1}, 5.5f, -1},
    {"a large step is taken whole past the bound", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -4}, 11.5f, -13},
};

class ZoomSteps : public Zoom, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ZoomSteps, StepsAndBounds) {
  roll(GetParam().units);
  EXPECT_NEAR(distance(), GetParam().distance, 1e-4);
  EXPECT_EQ(h.game.lastWheel, GetParam().lastWheel);
  EXPECT_NEAR(h.engine().EntityPitch(h.game.camera), 90.0f, 1e-3);  // still aimed at the pivot
}

INSTANTIATE_TEST_SUITE_P(Wheel, ZoomSteps, ::testing::ValuesIn(kStepCases));

TEST(ZoomFromTheMenu, FourUnitsBackInTheMenuAreTakenWholeInTheFirstGameFrame) {
  HeadlessGame h;
  h.start();
  h.moveTo({512, 20});
  h.rollWheel(-4);
  h.frame(3);
  EXPECT_FLOAT_EQ(h.engine().EntityY(h.game.camera), 5.0f);  // the menu does not zoom
  h.click(h.buttonPoint(ButtonName::Start));
  // The press frame dealt the cards; the release frame is the first game frame.
  EXPECT_NEAR(h.engine().EntityDistance(h.game.camera, h.game.pivot), 7.0f, 1e-4);
  EXPECT_EQ(h.game.lastWheel, -4);
}

TEST_F(Zoom, NoTestWithThePointerOutOfRangeOrBehindAQuestion) {
  h.moveTo({0, 300});
  roll({-1, -1});
  EXPECT_FLOAT_EQ(distance(), 5.0f);
  EXPECT_EQ(h.game.lastWheel, 0);

  h.moveTo({-1, 300});  // out of the window: no reading at all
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
  ASSERT_EQ(h.game.screenState, ScreenState::MainMenu);
  EXPECT_NEAR(distance(), 6.0f, 1e-4);
  h.click(h.buttonPoint(ButtonName::Start));
  EXPECT_NEAR(distance(), 6.0f, 1e-4);
}

// Back one notch, Esc, eleven notches away behind the question, N: the next frame takes all eleven at
// once and puts the camera exactly on the pivot.
TEST_F(Zoom, LandingOnThePivotKeepsTheCameraLookingDownAndRollingBackRestoresTheView) {
  const auto place = [&] {
    return glm::vec3(h.engine().EntityX(h.game.camera), h.engine().EntityY(h.game.camera),
                     h.engine().EntityZ(h.game.camera));
  };
  const auto angles = [&] {
    return glm::vec3(h.engine().EntityPitch(h.game.camera), h.engine().EntityYaw(h.game.camera),
                     h.engine().EntityRoll(h.game.camera));
  };
  roll({-1});
  ASSERT_NEAR(distance(), 5.5f, 1e-4);
  const glm::vec3 placeBefore = place();
  const glm::vec3 anglesBefore = angles();

  h.pressKeyForOneFrame(platform::kKeyEscape);
  ASSERT_EQ(h.game.buttonCount, 3);
  roll({11});
  h.pressKeyForOneFrame(platform::kKeyN);
  ASSERT_EQ(h.game.buttonCount, 0);
  h.frame();
  ASSERT_EQ(distance(), 0.0f) << "the eleven units were taken whole";
  EXPECT_EQ(angles(), anglesBefore) << "still looking straight down";

  // The frames that follow: rolling on towards the pivot is refused, rolling back moves straight up.
  roll({1, 1});
  EXPECT_EQ(distance(), 0.0f);
  EXPECT_EQ(angles(), anglesBefore);
  roll({-1, -1, -1});
  EXPECT_EQ(place(), glm::vec3(0.0f, 0.5f, 0.0f)) << "the two refused units were cancelled first";
  roll(std::vector<int>(10, -1));
  EXPECT_EQ(place().x, placeBefore.x);
  EXPECT_NEAR(place().y, placeBefore.y, 1e-5);
  EXPECT_EQ(place().z, placeBefore.z);
  EXPECT_EQ(angles(), anglesBefore);
  // The table shows as before: a card is picked where it lies on the screen.
  h.click(h.cardPoint(0));
  EXPECT_EQ(h.game.cards[0].turnState, TurnState::Turning);
}

}  // namespace
