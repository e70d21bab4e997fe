// The settings screen in a real window: its tiles step the backdrop, and V goes back to the main menu.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "harness/launched_game.h"
#include "harness/still_watch.h"
#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/screen_layout.h"

namespace window_test {
namespace {

TEST(Settings, BackdropTileStepsTheBackdropAndVGoesBack) {
  LaunchedGame game(1024, 768);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  // Sky at the bottom left, clear of every button, tile and title.
  const Box sky{20, 620, 200, 120};

  const Box back = boxAround(kSettingsBack.x, kSettingsBack.y, 60);
  ASSERT_TRUE(game.clickUntil(kSettingsButton.x, kSettingsButton.y, "the main menu to go after Beállítások",
                              [&] { return !game.shot().sameIn(menu, kWholePicture); }));
  StillWatch watch({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("the settings screen", Seconds(60), [&] {
    return watch.feed(game.shot(), game.framesShown()) &&
           distance(signatureOf(watch.latest(), back), signatureOf(menu, back)) >= kSamePicture;
  }));
  game.save(watch.latest(), "settings");
  const Signature nightSky = signatureOf(watch.latest(), sky);

  const Image settings = watch.latest();
  ASSERT_TRUE(game.clickUntil(kBackdropTile.x, kBackdropTile.y,
                              "the settings screen to change after the tile",
                              [&] { return !game.shot().sameIn(settings, kWholePicture); }));
  StillWatch stepped({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("another backdrop after clicking its tile", Seconds(60), [&] {
    return stepped.feed(game.shot(), game.framesShown()) &&
           distance(signatureOf(stepped.latest(), sky), nightSky) >= kSamePicture;
  }));
  game.save(stepped.latest(), "settings-next-backdrop");

  // Back in the main menu, which keeps the new backdrop.
  const Image next = stepped.latest();
  ASSERT_TRUE(game.holdKeyUntil(Key::symbol(XK_v), "the settings screen to go after V",
                                [&] { return !game.shot().sameIn(next, kWholePicture); }));
  StillWatch again({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("the main menu after V", Seconds(60), [&] {
    return again.feed(game.shot(), game.framesShown()) && isMainMenu(again.latest());
  }));
  EXPECT_LT(distance(signatureOf(again.latest(), sky), signatureOf(stepped.latest(), sky)), kSamePicture);
}

}  // namespace
}  // namespace window_test
