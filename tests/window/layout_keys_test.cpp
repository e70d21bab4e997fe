// The letter keys under other keyboard layouts: a layout with no Latin K uses the key at K's place, one that
// types another letter there does not.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"

namespace window_test {
namespace {

// X key code of the key where K sits on a US PC keyboard.
constexpr unsigned kKPlace = 45;

struct Layout {
  const char* name;
  std::vector<std::string> setxkbmap;
  bool kPlaceEnds;  // whether holding the key at K's place in the main menu ends the game
};

void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

class KeyboardLayout : public testing::TestWithParam<Layout> {};

TEST_P(KeyboardLayout, KeyAtKsPlaceInTheMainMenu) {
  const Layout layout = GetParam();
  auto desktop = std::make_unique<XvfbDesktop>(1024, 768);
  std::vector<std::string> argv = {"/usr/bin/setxkbmap", "-display", desktop->display()};
  argv.insert(argv.end(), layout.setxkbmap.begin(), layout.setxkbmap.end());
  const ToolRun set = runTool(argv);
  ASSERT_EQ(set.status, 0) << "setxkbmap failed: " << set.output;

  LaunchedGame game(std::move(desktop));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  // Where it must not end the game, held long enough to auto-repeat: a bounded look, since nothing shows a
  // key the game ignores.
  const std::optional<int> status =
      holdKUntilExit(game, Key::code(kKPlace), Seconds(layout.kPlaceEnds ? 30 : 5));
  if (layout.kPlaceEnds) {
    ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after the key at K's place went down";
    EXPECT_EQ(*status, 0);
    return;
  }
  ASSERT_FALSE(status.has_value()) << "the key at K's place, which types another letter here, ended the game";
  // Still alive and listening: the layout's own K ends it.
  const std::optional<int> byK = holdKUntilExit(game);
  ASSERT_TRUE(byK.has_value()) << "the game still runs 30 s after the layout's K went down";
  EXPECT_EQ(*byK, 0);
}

// Russian has no Latin letters at all; Dvorak types t at K's place and has its K elsewhere.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout,
                         testing::Values(Layout{"Russian", {"ru"}, true},
                                         Layout{"Dvorak", {"us", "-variant", "dvorak"}, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace window_test
