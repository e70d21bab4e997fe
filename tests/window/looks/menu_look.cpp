// Colour checks on a main-menu screenshot.
#include "looks/menu_look.h"

#include "harness/still_watch.h"

namespace window_test {

namespace {

// The menu buttons are red tiles with light lettering: on average clearly red.
bool looksRed(Rgb c) { return c.r > 100 && c.r > c.g + 50 && c.r > c.b + 50; }

// A night sky: dark, and bluer than red.
bool looksNightSky(Rgb c) { return c.r + c.g + c.b < 3 * 90 && c.b > c.r + 10; }

bool looksGreen(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }

bool looksGold(Rgb c) { return c.r > 170 && c.g > 130 && c.b < 120; }

}  // namespace

Box buttonMiddle(Point centre) {
  return {centre.x - kButtonWidth / 3, centre.y - kButtonHeight / 3, 2 * kButtonWidth / 3,
          2 * kButtonHeight / 3};
}

bool isMainMenu(const Image& screen) {
  for (Point b : {kStartButton, kSettingsButton, kExitButton}) {
    if (!looksRed(screen.mean(buttonMiddle(b)))) return false;
  }
  return true;
}

bool showsQuestion(const Image& screen) {
  // The tiles' middles, lettering included; the panel is twice as wide.
  const int side = kButtonHeight / 2;
  return looksRed(screen.mean(boxAround(kQuestionPanel.x, kQuestionPanel.y, side))) &&
         looksGreen(screen.mean(boxAround(kYesTile.x, kYesTile.y, side))) &&
         looksRed(screen.mean(boxAround(kNoTile.x, kNoTile.y, side)));
}

testing::AssertionResult waitForMainMenu(LaunchedGame& game) {
  StillWatch watch({{0, 0, 1024, 768}}, std::chrono::milliseconds(500));
  return game.waitFor("a still main menu with three red buttons", Seconds(60), [&] {
    return watch.feed(game.shot(), game.framesShown()) && isMainMenu(watch.latest());
  });
}

void expectMainMenuLook(const Image& menu) {
  // Sky samples away from the title and buttons, at the sides and below.
  for (Point p : {Point{80, 300}, Point{944, 300}, Point{80, 700}, Point{944, 700}, Point{512, 700},
                  Point{200, 450}, Point{800, 450}}) {
    const Rgb c = menu.mean(boxAround(p.x, p.y, 60));
    EXPECT_TRUE(looksNightSky(c)) << "backdrop at (" << p.x << ", " << p.y << ") is " << c.r << "," << c.g
                                  << "," << c.b;
  }
  for (Point b : {kStartButton, kSettingsButton, kExitButton}) {
    const Rgb c = menu.mean(buttonMiddle(b));
    EXPECT_TRUE(looksRed(c)) << "button at (" << b.x << ", " << b.y << ") is " << c.r << "," << c.g << ","
                             << c.b;
  }
  // The title banner's gold lettering, above the start button.
  const Box title{362, 105, 300, 20};
  int gold = 0;
  for (int y = title.y; y < title.y + title.h; ++y) {
    for (int x = title.x; x < title.x + title.w; ++x) gold += looksGold(menu.at(x, y)) ? 1 : 0;
  }
  EXPECT_GT(gold, 300) << "no gold title lettering in the box x " << title.x << ", y " << title.y;
}

}  // namespace window_test
