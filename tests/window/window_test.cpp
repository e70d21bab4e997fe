// The window as the X server sees it: the picture fitted to the screen or to a size forced on it, close
// requests, leaving with K, the main menu, the icon and class a desktop knows it by.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>

#include "desktop_entry.h"
#include "game_flow.h"
#include "game_session.h"
#include "menu_look.h"
#include "screen_layout.h"

namespace window_test {
namespace {

struct Screen {
  int width;
  int height;
  Box picture;  // where the fitted picture shows on it
};

// Read by test listings and failure messages.
void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.width << "x" << s.height << " screen, picture " << s.picture.w << "x" << s.picture.h << " at ("
       << s.picture.x << ", " << s.picture.y << ")";
}

class WindowPlacement : public testing::TestWithParam<Screen> {};

// The window covers the screen whatever its size, and the picture keeps its shape: a taller screen gets
// bands above and below. It is checked on the menu and on the dealt table alike.
TEST_P(WindowPlacement, CoversTheScreenWithThePictureFittedAndPlayable) {
  const Screen want = GetParam();
  GameSession game(want.width, want.height);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const std::optional<WindowPlace> p = game.place();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  EXPECT_EQ(p->width, want.width);
  EXPECT_EQ(p->height, want.height);
  EXPECT_TRUE(game.showsPictureAt(want.picture, "main-menu-window", true));
  expectMainMenuLook(game.shot());

  ASSERT_TRUE(startDeals(game));
  EXPECT_TRUE(game.showsPictureAt(want.picture, "dealt-window", false));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         testing::Values(Screen{1024, 768, {0, 0, 1024, 768}},
                                         Screen{1280, 1024, {0, 32, 1280, 960}},
                                         Screen{800, 600, {0, 0, 800, 600}}),
                         [](const auto& instance) {
                           return std::to_string(instance.param.width) + "x" +
                                  std::to_string(instance.param.height);
                         });

// With no window manager to stop it, a size forced from outside sticks; the picture follows it and the
// clicks land through the new fit.
TEST(GameWindow, PictureRefitsAWindowResizedFromOutside) {
  GameSession game(1600, 1200);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  EXPECT_TRUE(game.showsPictureAt({0, 0, 1600, 1200}, "before-resize", true));

  game.x().resize(game.window(), 1280, 900);
  const Box want{40, 0, 1200, 900};
  ASSERT_TRUE(game.waitFor("the picture refitted to 1280x900", Seconds(30), [&] {
    const std::optional<WindowPlace> p = game.place();
    if (!p || p->width != 1280 || p->height != 900) return false;
    return !framingFault(game.windowShot(), want, true);
  }));
  EXPECT_TRUE(game.showsPictureAt(want, "resized-window", true));
  ASSERT_TRUE(waitForMainMenu(game));
  ASSERT_TRUE(startDeals(game));
  EXPECT_TRUE(game.showsPictureAt(want, "dealt-window", false));
}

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
        return !now.empty() && !now.sameIn(before, kWholePicture);
      }));
  EXPECT_TRUE(game.running()) << "the game ended on a close request";
}

TEST(GameWindow, HoldingKInTheMainMenuEndsTheGameWithStatus0) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const std::optional<int> status = holdKUntilExit(game);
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

// The built game, named cimerpar as installed, against the entry in the source tree.
TEST(GameWindow, CarriesItsIconAndTheClassItsDesktopEntryNames) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  expectIconAndClassMatch(game, std::string(CIMERPAR_SOURCE_DIR) + "/packaging/io.github.cimerpar.desktop");
}

}  // namespace
}  // namespace window_test
