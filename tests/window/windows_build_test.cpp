// The Windows build from its unpacked zip, under Wine on Xvfb: it plays, and a fatal line shows in a box.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "card_look.h"
#include "game_flow.h"
#include "game_session.h"
#include "menu_look.h"
#include "player.h"
#include "screen_layout.h"

namespace window_test {
namespace {

// scripts/windows.sh --test names the unpacked cimerpar.exe here, with WINEPREFIX set to a prepared prefix.
const char* windowsGame() { return std::getenv("CIMERPAR_WINDOWS_GAME"); }

GameLaunch underWine(const std::string& videoDriver) {
  GameLaunch launch;
  launch.program = windowsGame();
  launch.wrapper = {"/usr/bin/wine"};
  // Without Wine's first-run offers of Mono and Gecko, which could wait for an answer.
  launch.extraEnv = {"SDL_VIDEODRIVER=" + videoDriver, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
  return launch;
}

class WindowsBuild : public testing::Test {
 protected:
  void SetUp() override {
    if (windowsGame() == nullptr) {
      GTEST_SKIP() << "no Windows build given: scripts/windows.sh --test runs these";
    }
    ASSERT_NE(std::getenv("WINEPREFIX"), nullptr) << "set WINEPREFIX to a prepared Wine prefix";
    ASSERT_EQ(std::getenv("WINEPATH"), nullptr) << "WINEPATH would hide a DLL missing from the zip";
  }
  void TearDown() override {
    // Wine's server outlives the game by a moment; the next test must not meet it on a display now gone.
    if (windowsGame() != nullptr) {
      EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
    }
  }
};

struct WineScreen {
  int width;
  int height;
  Box picture;  // where the fitted picture shows on it
};

// One row of the table below; its failures are marked with the screen.
void playsOn(const WineScreen& screen) {
  // The Windows SDL draws through Wine's own driver, which Wine runs on X.
  GameSession game(screen.width, screen.height, underWine("windows"));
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

// A screen of the picture's own size, and a wider one where it is centred between bands. A loop rather than
// a parameterised suite: scripts/windows.sh picks these tests by the suite name WindowsBuild.
TEST_F(WindowsBuild, PlaysFromItsUnpackedZip) {
  for (const WineScreen& screen :
       {WineScreen{1024, 768, {0, 0, 1024, 768}}, WineScreen{1280, 900, {40, 0, 1200, 900}}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen");
    playsOn(screen);
    // The next row's display must not meet this row's Wine server.
    EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
  }
}

// SDL's dummy video driver has no OpenGL, so no window can be made: the reason must reach the player, who has
// no console to read it in.
TEST_F(WindowsBuild, NoWindowShowsTheReasonInAMessageBox) {
  GameSession game(1024, 768, underWine("dummy"));
  ASSERT_TRUE(game.waitForWindow()) << "no message box titled cimerpar";
  game.save(game.shot(), "message-box");
  EXPECT_TRUE(game.running()) << "the program ended without waiting for the message box";
  // Answered once the box goes away or the program ends.
  ASSERT_TRUE(game.holdKeyUntil(Key::symbol(XK_Return), "the message box to go after Return",
                                [&] { return !game.running() || !game.x().isViewable(game.window()); }));
  const std::optional<int> status = game.waitExit(Seconds(30));
  ASSERT_TRUE(status.has_value()) << "the program still runs 30 s after the message box was answered";
  EXPECT_EQ(*status, 1);
  EXPECT_NE(game.output().find("cimerpar: there is no display to open the game's window on"),
            std::string::npos)
      << game.output();
}

}  // namespace
}  // namespace window_test
