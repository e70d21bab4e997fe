// On a display with real modes (Xorg's dummy driver), the game covers the screen as it is: it never
// switches the mode, so a crash leaves nothing to put back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "harness/child_process.h"
#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"

namespace window_test {
namespace {

// As cvt gives them, at 60 Hz; the first is the mode the display starts in.
const std::vector<std::string> kModelines = {
    R"("1280x1024_60.00" 109.00 1280 1368 1496 1712 1024 1027 1034 1063 -hsync +vsync)",
    R"("1024x768_60.00" 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync)"};

// The current mode as xrandr lists it ("1280x1024" from a line such as "1280x1024_60.00  59.89*+"), with
// its whole output on failure.
std::string currentMode(const std::string& display) {
  const ToolRun run = runTool({"/usr/bin/xrandr", "-display", display, "-q"});
  if (run.status != 0) return "(xrandr failed: " + run.output + ")";
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(" ") && line.find('*') != std::string::npos) {
      std::istringstream fields(line);
      std::string name;
      fields >> name;
      return name.substr(0, name.find('_'));
    }
  }
  return "(no current mode in: " + run.output + ")";
}

TEST(DisplayMode, StaysTheDisplaysOwnWhileTheGameRunsAndAfterItIsKilled) {
  if (geteuid() != 0) GTEST_SKIP() << "Xorg with the dummy driver needs root here";
  auto desktop = std::make_unique<XorgDesktop>(kModelines);
  const std::string display = desktop->display();
  ASSERT_EQ(currentMode(display), "1280x1024") << "the display did not start in its first mode";

  LaunchedGame game(std::move(desktop));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  EXPECT_EQ(currentMode(display), "1280x1024") << "while the game runs";
  const std::optional<WindowPlace> p = game.place();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->width, 1280);
  EXPECT_EQ(p->height, 1024);
  EXPECT_TRUE(game.showsPictureAt({0, 32, 1280, 960}, "main-menu-window", true));

  // Killed, the game restores nothing: a mode it had switched would stay.
  game.killGame();
  EXPECT_EQ(currentMode(display), "1280x1024") << "after the game was killed";
}

}  // namespace
}  // namespace window_test
