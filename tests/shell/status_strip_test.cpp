// The status strip: its text, its image pixel by pixel, and the seconds it counts.
#include "hud/status_strip.h"

#include <gtest/gtest.h>

#include "menu/main_menu.h"
#include "test_game/headless_game.h"
#include "test_pictures/strip_oracle.h"

namespace {

using test_support::expectedStrip;

TEST(StripText, ReadsTriesAndSeconds) {
  struct Case {
    int tries, seconds;
    const char* text;
  };
  for (Case c :
       {Case{0, 1, "Probak: 0 Ido (mp): 1 Esc: ki"}, Case{12, 1000, "Probak: 12 Ido (mp): 1000 Esc: ki"},
        Case{7, 59, "Probak: 7 Ido (mp): 59 Esc: ki"}}) {
    StripTextBuffer buffer;
    EXPECT_EQ(stripText(c.tries, c.seconds, buffer), c.text);
  }
  StripTextBuffer buffer;
  // The shortest text, with one digit for each number, has 29 characters; each further digit adds
  // one.
  EXPECT_EQ(stripText(0, 1, buffer).size(), 29u);
  // The lowest int is written as a subtraction because 2147483648 itself does not fit an int. Each
  // number then takes 11 characters, giving 27 + 22 = 49 in all.
  EXPECT_EQ(stripText(-2147483647 - 1, -2147483647 - 1, buffer),
            "Probak: -2147483648 Ido (mp): -2147483648 Esc: ki")
      << "the widest numbers fit";
}

// Every test begins inside a running game: the click's press frame deals the cards and its release
// frame is the first game frame.
class Strip : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    h.click(h.buttonPoint(ButtonName::Start));
  }
  // Copies the 256 by 32 pixels out, so the result stays as it was when the strip is drawn again.
  std::vector<std::uint32_t> image() {
    const std::uint32_t* p = h.platform.imagePixels(h.game.stripImage);
    return {p, p + 256 * 32};
  }
  HeadlessGame h;
};

TEST_F(Strip, TheFirstGameOfARunShowsOneSecondAtOnce) {
  EXPECT_EQ(h.game.elapsedSeconds, 1);
  EXPECT_EQ(image(), expectedStrip("Probak: 0 Ido (mp): 1 Esc: ki"));
}

TEST_F(Strip, ImageIsPixelExactAndClipsTheThirtyThirdCharacter) {
  // The row holds 32 characters. 12 and 1000 make 33, so the last is cut; 1 and 1000 make exactly
  // 32; 123 and 4567 make 34.
  for (auto [tries, seconds] : {std::pair{12, 1000}, std::pair{1, 1000}, std::pair{123, 4567}}) {
    h.game.tries = tries;
    h.game.elapsedSeconds = seconds;
    // Drawn directly rather than through a frame, so no clock tick can change the seconds just
    // set.
    drawStatusStrip(h.game);
    StripTextBuffer text;
    EXPECT_EQ(image(), expectedStrip(std::string(stripText(tries, seconds, text))))
        << tries << " " << seconds;
  }
}

TEST_F(Strip, SecondsFollowTheClockNotTheFrames) {
  using test_input::HeadlessBackend;
  // A second is 360 steps, so this is about 0.14 s.
  h.frame(50);
  EXPECT_EQ(h.game.elapsedSeconds, 1);  // 50 steps are not a second
  // A tick at a whole second, which is exact in binary, so the next one can be watched to the step.
  const std::int64_t second =
      (h.backend.ticks / HeadlessBackend::kTicksPerSecond + 2) * HeadlessBackend::kTicksPerSecond;
  // Rounding down and adding two puts the clock more than one second ahead: from 10.4 s it goes to
  // 12 s. A tick is therefore due in the next frame.
  h.backend.ticks = second;
  h.frame();
  // One tick adds one second however long the gap was, and lastTick takes the clock reading
  // itself.
  EXPECT_EQ(h.game.elapsedSeconds, 2);
  EXPECT_EQ(h.game.lastTick, static_cast<double>(second) / HeadlessBackend::kTicksPerSecond);
  // However many frames pass, a second is the clock's.
  h.backend.ticksPerSwap = 0;
  h.frame(1000);
  EXPECT_EQ(h.game.elapsedSeconds, 2);
  h.backend.ticks = second + HeadlessBackend::kTicksPerSecond - HeadlessBackend::kTicksPerStep;
  h.frame();
  EXPECT_EQ(h.game.elapsedSeconds, 2);  // one step short of the second
  // Exactly one second after lastTick is enough; the bound is inclusive.
  h.backend.ticks = second + HeadlessBackend::kTicksPerSecond;
  h.frame();
  EXPECT_EQ(h.game.elapsedSeconds, 3);
}

TEST_F(Strip, LeavingRemovesTheSpriteAndTheNextGameStartsAFreshOneWithoutLeaking) {
  const Handle firstSprite = h.game.stripSprite;
  const std::size_t entitiesInGame = h.engine().liveEntityCount();
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.pressKeyForOneFrame(platform::kKeyI);
  EXPECT_FALSE(h.engine().entityExists(firstSprite));
  EXPECT_EQ(h.game.elapsedSeconds, 0);
  // Counted in the menu and compared inside the next game, so starting a game must not add a
  // texture on balance.
  const std::size_t textures = h.engine().textureCount();
  h.click(h.buttonPoint(ButtonName::Start));
  EXPECT_NE(h.game.stripSprite, firstSprite);
  EXPECT_TRUE(h.engine().entityExists(h.game.stripSprite));
  EXPECT_EQ(h.engine().liveEntityCount(), entitiesInGame);
  EXPECT_EQ(h.engine().textureCount(), textures);
  // Less than a second after the last tick the new game shows 0 seconds.
  EXPECT_EQ(h.game.elapsedSeconds, 0);
  EXPECT_EQ(image(), expectedStrip("Probak: 0 Ido (mp): 0 Esc: ki"));
}

TEST_F(Strip, HangsAtTheTopRightWhereverTheCameraIs) {
  auto stripOnScreen = [&] {
    engine::Engine& e = h.engine();
    const Handle s = h.game.stripSprite;
    // The 1 asks for world coordinates, which project needs.
    return h.project(e.EntityX(s, 1), e.EntityY(s, 1), e.EntityZ(s, 1));
  };
  const ScreenPoint before = stripOnScreen();
  EXPECT_NEAR(before.x, 901, 3);
  EXPECT_NEAR(before.y, 26, 3);
  h.moveTo({512, 20});
  // Six notches back at half a unit each raise the camera from 5 to 8. The pointer was first moved
  // to a spot over no card where the wheel is read.
  h.rollWheel(-6);
  h.frame();
  // project uses the camera's new height, so a strip left behind in the world would show nearer
  // the centre.
  const ScreenPoint after = stripOnScreen();
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
}

}  // namespace
