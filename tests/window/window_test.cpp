// The window as the X server sees it: the picture fitted to the screen or to a size forced on it, the bands
// around it outside the game, close requests, leaving with K, the main menu, the icon and class a desktop
// knows it by.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/desktop_entry.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/player.h"
#include "looks/screen_layout.h"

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
  LaunchedGame game(want.width, want.height);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  const std::optional<WindowPlace> p = game.place();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  EXPECT_EQ(p->width, want.width);
  EXPECT_EQ(p->height, want.height);
  EXPECT_TRUE(game.showsPictureAt(want.picture, "main-menu-window", true));
  expectMainMenuLook(menu);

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
  LaunchedGame game(1600, 1200);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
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

// The band counts as outside the window, so the wheel there is dropped. The game adds wheel notches up and
// zooms with them once the pointer is over the picture: notches taken in the band would draw the camera back
// as soon as the pointer comes in. So: three notches in the band, three over the picture, then a click on a
// card. The game zooms before it picks in a frame, so the card's turn proves that every notch before the
// click was taken, and the cards then show the camera drawn back by three notches, not six.
TEST(GameWindow, WheelInTheBandIsDroppedAndOverThePictureZooms) {
  LaunchedGame game(1280, 900);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  ASSERT_TRUE(startDeals(game));
  // The top left card moves most as the camera draws back; the middle one stays under the same click.
  constexpr int kCorner = 19, kMiddle = 12;
  const Signature cornerBack = cardSignature(game.shot(), kCorner);
  const Signature middleBack = cardSignature(game.shot(), kMiddle);
  const std::optional<WindowPlace> p = game.place();
  ASSERT_TRUE(p.has_value());
  auto wheelAt = [&](int x, int y) {
    game.x().movePointer(p->x + x, p->y + y);
    for (int notch = 0; notch < 3; ++notch) game.x().wheelTowardsUser();
  };
  wheelAt(20, 450);
  wheelAt(60, 450);
  // A card seen at any height shows its back until it turns; a zoom alone never hides it.
  const double deepest = kCardTop - 4.0;
  const Point click = cardCentre(kMiddle);
  ASSERT_TRUE(game.waitFor("card " + std::to_string(kMiddle) + " to turn after the wheel", kStep, [&] {
    return game.clickAndSee(click.x, click.y, std::chrono::milliseconds(1500), [&] {
      return !sunkTop(game.shot(), kMiddle, middleBack, kCardTop, deepest).has_value();
    });
  }));
  // Seen from a camera drawn back by d, a card shows as one lying d lower under the start-up camera.
  const Image table = game.shot();
  const std::optional<double> top = sunkTop(table, kCorner, cornerBack, kCardTop, deepest);
  ASSERT_TRUE(top.has_value()) << "card " << kCorner
                               << " shows its back nowhere; screen: " << game.save(table, "no-corner-card");
  EXPECT_NEAR(*top, kCardTop - 3 * 0.5, 0.1)
      << "the cards show the camera drawn back by " << (kCardTop - *top) / 0.5
      << " notches; screen: " << game.save(table, "zoomed");
}

TEST(GameWindow, CloseRequestIsIgnored) {
  LaunchedGame game(1024, 768);
  Image before;
  ASSERT_TRUE(openMainMenu(game, before));
  game.x().sendDeleteRequest(game.window());
  // The request comes before the click, so a game that acted on it would end without dealing: the wait
  // below fails then, naming the exit. Still drawing and still answering, the start button deals the cards.
  ASSERT_TRUE(game.clickUntil(kStartButton.x, kStartButton.y,
                              "the screen to change after the close request and a click on start", [&] {
                                const Image now = game.shot();
                                return !now.empty() && !now.sameIn(before, kWholePicture);
                              }));
  EXPECT_TRUE(game.running()) << "the game ended on a close request";
}

TEST(GameWindow, HoldingKInTheMainMenuEndsTheGameWithStatus0) {
  LaunchedGame game(1024, 768);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down";
  EXPECT_EQ(*status, 0);
}

TEST(GameWindow, MainMenuShowsTheNightSkyAndThreeButtons) {
  LaunchedGame game(1024, 768);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  game.save(menu, "main-menu");
  expectMainMenuLook(menu);
}

// The built game, named cimerpar as installed, against the entry in the source tree.
TEST(GameWindow, CarriesItsIconAndTheClassItsDesktopEntryNames) {
  LaunchedGame game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  expectIconAndClassMatch(game, std::string(CIMERPAR_SOURCE_DIR) + "/packaging/io.github.cimerpar.desktop");
}

}  // namespace
}  // namespace window_test
