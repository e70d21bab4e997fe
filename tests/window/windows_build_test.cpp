// The Windows build from its unpacked zip, under Wine on Xvfb: it plays, and a fatal line shows in a box.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/launched_game.h"
#include "looks/wine_game.h"

namespace window_test {
namespace {

// A screen of the picture's own size, and a wider one where it is centred between bands. A loop rather than
// a parameterised suite: scripts/windows.sh picks these tests by the suite name WindowsBuild.
TEST_F(WindowsBuild, PlaysFromItsUnpackedZip) {
  for (const WineScreen& screen :
       {WineScreen{1024, 768, {0, 0, 1024, 768}}, WineScreen{1280, 900, {40, 0, 1200, 900}}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen");
    playsOn(screen, underWine(windowsGame(), "windows"));
    // The next row's display must not meet this row's Wine server.
    EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
  }
}

// SDL's dummy video driver has no OpenGL, so no window can be made: the reason must reach the player, who has
// no console to read it in.
TEST_F(WindowsBuild, NoWindowShowsTheReasonInAMessageBox) {
  LaunchedGame game(1024, 768, underWine(windowsGame(), "dummy"));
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
