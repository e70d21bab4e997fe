// The arm64 build's game, run through the emulator (qemu-aarch64-static) on Xvfb as a Raspberry Pi would run
// it: the same main menu as the build machine's game, a deal from its start button, and K ending it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "harness/launched_game.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"

namespace window_test {
namespace {

// scripts/arm64.sh --test names the arm64 package build's game and the emulator its build runs programs with.
const char* arm64Game() { return std::getenv("CIMERPAR_ARM64_GAME"); }
const char* emulator() { return std::getenv("CIMERPAR_GAME_EMULATOR"); }

// The most two pictures of one size differ by in any channel of any pixel, and how many pixels differ by more
// than `levels`.
struct Difference {
  int most = 0;
  long pixelsOver = 0;
};
Difference difference(const Image& a, const Image& b, int levels) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.most = std::max(d.most, most);
      d.pixelsOver += most > levels ? 1 : 0;
    }
  }
  return d;
}

TEST(Arm64Build, MainMenuAsTheBuildMachinesDealsAndKEndsIt) {
  if (arm64Game() == nullptr || emulator() == nullptr) {
    GTEST_SKIP() << "no arm64 build given: scripts/arm64.sh --test runs this";
  }
  // The build machine's game first, for its main menu.
  Image nativeMenu;
  {
    LaunchedGame native(1024, 768);
    ASSERT_TRUE(openMainMenu(native, nativeMenu));
    native.save(nativeMenu, "main-menu-native");
  }

  LaunchedGame game(1024, 768, emulatedLaunch(arm64Game(), emulator()));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  game.save(menu, "main-menu-arm64");
  expectMainMenuLook(menu);
  ASSERT_EQ(menu.width(), nativeMenu.width());
  ASSERT_EQ(menu.height(), nativeMenu.height());
  // The same OpenGL (Mesa's llvmpipe) built for the other processor: rounding may move a level or two.
  const Difference d = difference(menu, nativeMenu, 3);
  EXPECT_EQ(d.pixelsOver, 0) << d.pixelsOver << " pixels differ from the build machine's menu by more than 3 "
                             << "levels, at most by " << d.most << "; shots in " << game.shotFolder();
  std::cout << "arm64 main menu: at most " << d.most << " levels from the build machine's\n";

  ASSERT_TRUE(startDeals(game));
  game.save(game.shot(), "dealt-arm64");
  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the arm64 game still runs 150 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(game.output(), "") << "the arm64 game printed something";
}

}  // namespace
}  // namespace window_test
