// The window as the X server sees it: size and place, close requests, leaving with K, the main menu.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>

#include "game_session.h"
#include "menu_look.h"
#include "screen_layout.h"

namespace window_test {
namespace {

struct Placement {
  int screenWidth;
  int screenHeight;
  int x;
  int y;
};

// Read by test listings and failure messages.
void PrintTo(const Placement& p, std::ostream* out) {
  *out << p.screenWidth << "x" << p.screenHeight << " screen, window at (" << p.x << ", " << p.y << ")";
}

class WindowPlacement : public testing::TestWithParam<Placement> {};

// Full screen only fits a screen of exactly 1024x768; anywhere larger the window is centred.
TEST_P(WindowPlacement, ClientAreaIs1024x768AtItsPlace) {
  const Placement want = GetParam();
  GameSession game(want.screenWidth, want.screenHeight);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const std::optional<WindowPlace> p = game.place();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->width, 1024);
  EXPECT_EQ(p->height, 768);
  EXPECT_NEAR(p->x, want.x, 2);
  EXPECT_NEAR(p->y, want.y, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         testing::Values(Placement{1024, 768, 0, 0}, Placement{1280, 1024, 128, 128}),
                         [](const auto& instance) {
                           return std::to_string(instance.param.screenWidth) + "x" +
                                  std::to_string(instance.param.screenHeight);
                         });

TEST(GameWindow, CloseRequestIsIgnored) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const Image before = game.shot();
  game.x().sendDeleteRequest(game.window());
  // The request comes before the click, so a game that acted on it would end without dealing: the wait
  // below fails then, naming the exit. Still drawing and still answering, the start button deals the cards.
  game.click(kStartButton.x, kStartButton.y);
  ASSERT_TRUE(
      game.waitFor("the screen to change after the close request and a click on start", Seconds(60), [&] {
        const Image now = game.shot();
        return !now.empty() && !now.sameIn(before, {0, 0, 1024, 768});
      }));
  EXPECT_TRUE(game.running()) << "the game ended on a close request";
}

TEST(GameWindow, HoldingKInTheMainMenuEndsTheGameWithStatus0) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  game.x().pressKey(XK_k);
  const std::optional<int> status = game.waitExit(Seconds(30));
  game.x().releaseKey(XK_k);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down";
  EXPECT_EQ(*status, 0);
}

TEST(GameWindow, MainMenuShowsTheNightSkyAndThreeButtons) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const Image menu = game.shot();
  game.save(menu, "main-menu");
  expectMainMenuLook(menu);
}

}  // namespace
}  // namespace window_test
