// The game under weston: as a Wayland client, as an X client of its Xwayland, and on a HiDPI output. weston
// draws into one window on an Xvfb, where the test takes its shots and sends its input.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "desktop.h"
#include "game_flow.h"
#include "game_session.h"
#include "menu_look.h"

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
  GameSession game(std::make_unique<WestonDesktop>(GetParam().setup));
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

}  // namespace
}  // namespace window_test
