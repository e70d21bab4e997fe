// Starting the Windows build under Wine, and the game played through that its tests share.
#include "looks/wine_game.h"

#include <cstdlib>
#include <optional>

#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/player.h"

namespace window_test {

const char* windowsGame() { return std::getenv("CIMERPAR_WINDOWS_GAME"); }

const std::vector<std::string>& wineEnv() {
  static const std::vector<std::string> env = {"WINEDEBUG=-all",
                                               "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d"};
  return env;
}

GameLaunch underWine(const std::string& program, const std::string& videoDriver) {
  GameLaunch launch;
  launch.program = program;
  launch.wrapper = {"/usr/bin/wine"};
  launch.countFrames = false;
  launch.extraEnv = wineEnv();
  launch.extraEnv.push_back("SDL_VIDEODRIVER=" + videoDriver);
  return launch;
}

void WindowsBuild::SetUp() {
  if (windowsGame() == nullptr) {
    GTEST_SKIP() << "no Windows build given: scripts/windows.sh --test runs these";
  }
  ASSERT_NE(std::getenv("WINEPREFIX"), nullptr) << "set WINEPREFIX to a prepared Wine prefix";
  ASSERT_EQ(std::getenv("WINEPATH"), nullptr) << "WINEPATH would hide a DLL missing from the zip";
}

void WindowsBuild::TearDown() {
  // Wine's server outlives the game by a moment; the next test must not meet it on a display now gone.
  if (windowsGame() != nullptr) {
    EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
  }
}

void playsOn(const WineScreen& screen, const GameLaunch& launch) {
  LaunchedGame game(screen.width, screen.height, launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  game.save(menu, "main-menu-" + std::to_string(screen.width));
  EXPECT_TRUE(game.showsPictureAt(screen.picture, "main-menu-window-" + std::to_string(screen.width), true));
  expectMainMenuLook(menu);
  // The close box reaches the program as Windows' close message, which it ignores as on Linux. The message
  // comes before the click, so a program that acted on it would end without dealing, failing the wait.
  game.x().sendDeleteRequest(game.window());

  ASSERT_TRUE(startDeals(game));
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after start"));
  ASSERT_TRUE(game.running()) << "the game ended on a close request";
  EXPECT_TRUE(game.showsPictureAt(screen.picture, "dealt-window-" + std::to_string(screen.width), false));
  Signature face;
  ASSERT_TRUE(player.turnFirst(7, face));
  game.save(game.shot(), "card-turned-" + std::to_string(screen.width));

  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

}  // namespace window_test
