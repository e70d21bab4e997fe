// The settings screen in a real window: its tiles step the backdrop, and V goes back to the main menu.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "card_look.h"
#include "game_session.h"
#include "menu_look.h"
#include "screen_layout.h"
#include "still_watch.h"

namespace window_test {
namespace {

TEST(Settings, BackdropTileStepsTheBackdropAndVGoesBack) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const Image menu = game.shot();
  // Sky at the bottom left, clear of every button, tile and title.
  const Box sky{20, 620, 200, 120};

  game.click(kSettingsButton.x, kSettingsButton.y);
  StillWatch watch({{0, 0, 1024, 768}});
  const Box back = boxAround(kSettingsBack.x, kSettingsBack.y, 60);
  ASSERT_TRUE(game.waitFor("the settings screen", Seconds(60), [&] {
    return watch.feed(game.shot()) &&
           distance(signatureOf(watch.latest(), back), signatureOf(menu, back)) >= kSamePicture;
  }));
  game.save(watch.latest(), "settings");
  const Signature nightSky = signatureOf(watch.latest(), sky);

  game.click(kBackdropTile.x, kBackdropTile.y);
  StillWatch stepped({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("another backdrop after clicking its tile", Seconds(60), [&] {
    return stepped.feed(game.shot()) &&
           distance(signatureOf(stepped.latest(), sky), nightSky) >= kSamePicture;
  }));
  game.save(stepped.latest(), "settings-next-backdrop");

  // Back in the main menu, which keeps the new backdrop.
  game.tapKey(XK_v);
  StillWatch again({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("the main menu after V", Seconds(60),
                           [&] { return again.feed(game.shot()) && isMainMenu(again.latest()); }));
  EXPECT_LT(distance(signatureOf(again.latest(), sky), signatureOf(stepped.latest(), sky)), kSamePicture);
}

}  // namespace
}  // namespace window_test
