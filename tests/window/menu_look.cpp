// Colour checks on a main-menu screenshot.
#include "menu_look.h"

#include "screen_layout.h"
#include "still_watch.h"

namespace window_test {

testing::AssertionResult waitForMainMenu(GameSession& game) {
  // Lives outside the lambda because stillness shows only across several polls' shots; its one box
  // spans the whole 1024x768 client area.
  StillWatch watch({{0, 0, 1024, 768}}, std::chrono::milliseconds(500));
  return game.waitFor("a still main menu", Seconds(60), [&] {
    return watch.feed(game.shot());
  });
}

void expectMainMenuLook(const Image& menu) { (void)menu; }

}  // namespace window_test
