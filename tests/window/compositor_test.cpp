// The game under weston: as a Wayland client, as an X client of its Xwayland, and on a HiDPI output. weston
// draws into one window on an Xvfb, where the test takes its shots and sends its input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"

namespace window_test {
namespace {

struct Compositor {
  const char* name;
  WestonSetup setup;
};

void PrintTo(const Compositor& c, std::ostream* out) { *out << c.name; }

class UnderWeston : public testing::TestWithParam<Compositor> {};

// Every row's output window is 1280x900 pixels: the picture is 1200x900 with 40-pixel bands at the sides. At
// scale 2 the output is 640x450 in weston's units and the game must draw at the window's full pixel size,
// while the pointer comes in those units and must land through the same fit.
TEST_P(UnderWeston, PictureIsCentredUnstretchedAndTheGamePlaysAndEnds) {
  LaunchedGame game(std::make_unique<WestonDesktop>(GetParam().setup));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  const std::optional<WindowPlace> output = game.place();
  ASSERT_TRUE(output.has_value());
  ASSERT_EQ(output->width, 1280);
  ASSERT_EQ(output->height, 900);
  game.save(game.windowShot(), "main-menu-output");
  EXPECT_TRUE(game.showsPictureAt({40, 0, 1200, 900}, "main-menu-framing", true));
  expectMainMenuLook(menu);
  // Drawn at the output's own pixels: a game that took the window's size in weston's units at scale 2 would
  // be doubled up by weston, sharp stars and all (measured: about 6300 single-pixel peaks drawn, 11 doubled).
  EXPECT_GT(singlePixelPeaks(game.windowShot(), {40, 0, 1200, 900}), 1000)
      << "the picture looks enlarged from fewer pixels";

  ASSERT_TRUE(startDeals(game));
  EXPECT_TRUE(game.showsPictureAt({40, 0, 1200, 900}, "dealt-framing", false));
  // weston hands the keyboard on to the game's surface (Esc, I), and back in the main menu K ends it.
  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnderWeston,
    testing::Values(Compositor{"Wayland", {.width = 1280, .height = 900, .scale = 1, .xwayland = false}},
                    Compositor{"Xwayland", {.width = 1280, .height = 900, .scale = 1, .xwayland = true}},
                    Compositor{"WaylandScale2",
                               {.width = 640, .height = 450, .scale = 2, .xwayland = false}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Frames presented per second over `stretch`, as the probe in the game counts them.
std::optional<double> framesPerSecond(const LaunchedGame& game, std::chrono::seconds stretch) {
  const std::optional<FrameCount> first = game.frameCount();
  std::this_thread::sleep_for(stretch);
  const std::optional<FrameCount> last = game.frameCount();
  if (!first || !last || last->nanoseconds <= first->nanoseconds) return std::nullopt;
  return static_cast<double>(last->frames - first->frames) * 1e9 /
         static_cast<double>(last->nanoseconds - first->nanoseconds);
}

// On Wayland SDL paces the swaps on the compositor's frame callbacks, and weston repaints its output at most
// at its refresh (60 Hz): the game asks to wait for it, so the main menu draws no faster. With the wait
// turned off it draws as fast as weston takes frames. Measured here on a 400x300 output, with other builds
// loading the machine: 46 frames/s waiting, against 324 with CIMERPAR_SWAP_INTERVAL=0.
TEST(PacedFrames, FollowTheOutputsRefreshUnlessTheWaitIsTurnedOff) {
  std::optional<double> rate[2];
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "waiting for the display" : "CIMERPAR_SWAP_INTERVAL=0");
    GameLaunch launch;
    if (!waits) launch.extraEnv.push_back("CIMERPAR_SWAP_INTERVAL=0");
    // A small output, so that drawing costs little and an unpaced game runs far ahead of the refresh.
    LaunchedGame game(std::make_unique<WestonDesktop>(WestonSetup{.width = 400, .height = 300}), launch);
    Image menu;
    ASSERT_TRUE(openMainMenu(game, menu));
    rate[waits ? 0 : 1] = framesPerSecond(game, std::chrono::seconds(3));
    ASSERT_TRUE(rate[waits ? 0 : 1].has_value()) << "the counter in the game reported nothing";
    std::printf("main menu under weston, %s: %.1f frames/s\n", waits ? "waiting" : "not waiting",
                *rate[waits ? 0 : 1]);
  }
  EXPECT_LT(*rate[0], 60.0 * 1.1) << "faster than the output's refresh";
  EXPECT_GT(*rate[1], *rate[0] * 2) << "turning the wait off gained little";
}

}  // namespace
}  // namespace window_test
