// Playing by the navigation keys in the real window: by the keys' places under a layout without Latin
// letters, and the focus mark as the screen shows it, with its contrast on every backdrop and card back.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/player.h"
#include "looks/screen_layout.h"

namespace window_test {
namespace {

// Everything but the status strip, whose seconds tick.
const Box kBelowStrip{0, 52, 1024, 716};

// X key codes of a PC keyboard, the same under every layout.
constexpr unsigned kReturnPlace = 36;
constexpr unsigned kRightPlace = 114;
constexpr unsigned kLeftPlace = 113;
constexpr unsigned kDownPlace = 116;
constexpr unsigned kHomePlace = 110;

// A navigation key is read as a press, so a short tap always counts, whatever the frame rate.
void tap(LaunchedGame& game, unsigned place) {
  game.pressKey(Key::code(place));
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  game.releaseKey(Key::code(place));
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
}

TEST(KeyboardPlay, ArrowsAndEnterDealAndTurnACardUnderARussianLayout) {
  auto desktop = std::make_unique<XvfbDesktop>(1024, 768);
  const ToolRun set = runTool({"/usr/bin/setxkbmap", "-display", desktop->display(), "ru"});
  ASSERT_EQ(set.status, 0) << "setxkbmap failed: " << set.output;
  LaunchedGame game(std::move(desktop));
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  tap(game, kReturnPlace);
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after Enter on the start button"));
  // The focus starts on the top-left card; one to the right, and Enter turns it.
  tap(game, kRightPlace);
  tap(game, kReturnPlace);
  EXPECT_TRUE(game.waitFor("card 18 to show its face after Enter", Seconds(60),
                           [&] { return showsFace(game.shot(), 18); }));
  EXPECT_FALSE(showsFace(game.shot(), 19));
}

// WCAG's contrast ratio of two colours.
double luminance(Rgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Rgb a, Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mark's two lines and what lies on either side of them, across one edge of an item: `edge` is the
// item's edge in pixels, `outward` +1 or -1 along x, `y` the row band's middle.
struct MarkSeen {
  Rgb inside;  // the item next to the light line
  Rgb light;
  Rgb dark;
  Rgb outside;  // the backdrop next to the dark line
};
MarkSeen markAcross(const Image& shot, double edge, int outward, int y, double pixelsPerUnit) {
  // The lines are 0.045 units wide each; each sample keeps a pixel clear of their borders.
  const auto at = [&](double units, int width) {
    const int centre = static_cast<int>(std::lround(edge + outward * units * pixelsPerUnit));
    return shot.mean({centre - width / 2, y - 10, width, 21});
  };
  // Inside, the item's own edge: card backs have a light border line a little further in.
  return {at(-0.03, 2), at(0.0225, 2), at(0.0675, 2), at(0.17, 5)};
}

// The steps of the menus by the keys alone: to the settings, both tiles stepped once, back and into a game.
void nextLookByKeys(LaunchedGame& game) {
  tap(game, kDownPlace);
  tap(game, kReturnPlace);  // the settings, on "Vissza"
  tap(game, kDownPlace);
  tap(game, kReturnPlace);  // the next screen background
  tap(game, kRightPlace);
  tap(game, kReturnPlace);  // the next card back
  tap(game, kHomePlace);
  tap(game, kReturnPlace);  // back to the main menu, on the start button
}

TEST(FocusMark, SeenRoundTheFocusedButtonAndCardOnEveryBackdropAndCardBack) {
  LaunchedGame game(1024, 768);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  // The settings button: its right edge, one unit from its middle.
  tap(game, kDownPlace);
  Image shot;
  ASSERT_TRUE(game.waitForStill("the main menu with its mark", shot));
  const double ppu = pixelsPerUnit(kCardTop);
  const MarkSeen button = markAcross(shot, kSettingsButton.x + ppu, 1, kSettingsButton.y, ppu);
  game.save(shot, "button-mark");
  EXPECT_GE(contrast(button.light, button.dark), 3.0);
  EXPECT_GE(std::max(contrast(button.light, button.outside), contrast(button.dark, button.outside)), 3.0);
  EXPECT_GE(std::max(contrast(button.light, button.inside), contrast(button.dark, button.inside)), 3.0);
  std::printf("button mark: light/dark %.1f, light/backdrop %.1f, dark/backdrop %.1f, light/button %.1f\n",
              contrast(button.light, button.dark), contrast(button.light, button.outside),
              contrast(button.dark, button.outside), contrast(button.light, button.inside));
  tap(game, kHomePlace);

  // Each backdrop with each card back: the top-left card has the focus when a game starts; its left edge.
  for (int look = 0; look < 4; ++look) {
    if (look > 0) nextLookByKeys(game);
    ASSERT_TRUE(waitForMainMenu(game)) << "look " << look;
    tap(game, kReturnPlace);
    Player player(game);
    ASSERT_TRUE(player.waitForFreshDeal("after Enter, look " + std::to_string(look)));
    ASSERT_TRUE(game.waitForStill("the table with its mark", shot, {}, kBelowStrip));
    game.save(shot, "card-mark-" + std::to_string(look));
    const Point card = cardCentre(19);
    const MarkSeen seen = markAcross(shot, card.x - ppu, -1, card.y, ppu);
    const double lightOnBack = contrast(seen.light, seen.inside);
    const double lightOnBackdrop = contrast(seen.light, seen.outside);
    const double darkOnBackdrop = contrast(seen.dark, seen.outside);
    std::printf(
        "look %d (backdrop %d, card back %d): light/back %.1f, light/dark %.1f, light/backdrop %.1f, "
        "dark/backdrop %.1f\n",
        look, look, look, lightOnBack, contrast(seen.light, seen.dark), lightOnBackdrop, darkOnBackdrop);
    EXPECT_GE(contrast(seen.light, seen.dark), 3.0) << "look " << look;
    EXPECT_GE(lightOnBack, 3.0) << "the light line against card back " << look;
    EXPECT_GE(std::max(lightOnBackdrop, darkOnBackdrop), 3.0) << "the mark against backdrop " << look;
    // Out by Esc, then "Igen".
    game.pressKey(Key::symbol(XK_Escape));
    ASSERT_TRUE(game.waitFor("the leave question", Seconds(30), [&] { return showsQuestion(game.shot()); }));
    game.releaseKey(Key::symbol(XK_Escape));
    tap(game, kLeftPlace);
    tap(game, kReturnPlace);
  }
}

}  // namespace
}  // namespace window_test
