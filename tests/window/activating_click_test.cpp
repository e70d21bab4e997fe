// Under a window manager, the click that brings the game to the front is a click of the game's too.
#include <gtest/gtest.h>

#include <memory>

#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"
#include "looks/player.h"
#include "looks/screen_layout.h"

namespace window_test {
namespace {

TEST(ActivatingClick, OnTheStartButtonBehindAnotherWindowDeals) {
  LaunchedGame game(std::make_unique<OpenboxDesktop>(1024, 768));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));

  // Another program's window over the bottom left of the game, clear of the buttons, takes the focus. On
  // the screen, all of it shows white once it is in front.
  const Window front = game.x().mapWindow({0, 500, 300, 150});
  ASSERT_TRUE(game.waitFor("openbox to show another window in front of the game", Seconds(10), [&] {
    const Image shown = game.x().capture(front);
    const Rgb mean = shown.mean({0, 0, shown.width(), shown.height()});
    return !shown.empty() && mean.r + mean.g + mean.b == 3 * 255 && !game.x().hasFocus(game.window());
  }));
  ASSERT_TRUE(showsSameMenu(game.shot(), menu)) << "the other window covers the start button";

  // One press, held until the menu goes: the press that raises the game must count.
  ASSERT_TRUE(game.clickUntil(
      kStartButton.x, kStartButton.y, "the main menu to go after one click",
      [&] { return !showsSameMenu(game.shot(), menu); }, Seconds(5)));
  EXPECT_TRUE(game.x().hasFocus(game.window())) << "the click did not bring the game to the front";
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after one click on the start button"));
}

}  // namespace
}  // namespace window_test
