// The leave question is told by any change over a table at rest, the ticking status strip left out.
#include "game_flow.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "card_look.h"
#include "menu_look.h"
#include "player.h"
#include "screen_layout.h"

namespace window_test {

namespace {

const Box kBelowStrip{0, 52, 1024, 716};

}  // namespace

testing::AssertionResult startDeals(GameSession& game) {
  // The game takes a press only when a frame sees it held and the frame before did not, and focus arriving
  // drops what is held: on a loaded machine, or under a compositor that activates the game on the click, a
  // click can be lost. A player clicks again when nothing happens; a click that lands wrong never deals.
  const Image menu = game.shot();
  for (int tries = 0; tries < 3; ++tries) {
    game.click(kStartButton.x, kStartButton.y);
    const auto clicked = std::chrono::steady_clock::now();
    bool left = false;
    while (!left && std::chrono::steady_clock::now() - clicked < std::chrono::seconds(5)) {
      const Image now = game.shot();
      left = now.empty() || !showsSameMenu(now, menu);
      if (!left) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (left) break;
  }
  Player player(game);
  return player.waitForFreshDeal("after a click on the start button");
}

bool showsSameMenu(const Image& screen, const Image& menu) {
  for (Box part : {kTitleBanner, buttonMiddle(kStartButton), buttonMiddle(kSettingsButton),
                   buttonMiddle(kExitButton), cardMiddle(0), cardMiddle(19)}) {
    if (distance(signatureOf(screen, part), signatureOf(menu, part)) >= kSamePicture) return false;
  }
  return true;
}

testing::AssertionResult leaveForMainMenu(GameSession& game, const Image& menu) {
  Image table;
  if (auto rest = game.waitForStill("the table at rest", table, {}, kBelowStrip); !rest) return rest;
  game.tapKey(XK_Escape);
  Image leave;
  auto asked = game.waitForStill(
      "the leave question over the cards", leave,
      [&](const Image& s) { return !s.sameIn(table, kBelowStrip); }, kBelowStrip);
  if (!asked) return asked;
  game.save(leave, "leave-question");
  game.tapKey(XK_i);
  Image back;
  return game.waitForStill("the main menu after leaving", back,
                           [&](const Image& s) { return showsSameMenu(s, menu); });
}

std::optional<int> holdKUntilExit(GameSession& game) {
  game.x().pressKey(XK_k);
  const std::optional<int> status = game.waitExit(Seconds(30));
  game.x().releaseKey(XK_k);
  return status;
}

}  // namespace window_test
