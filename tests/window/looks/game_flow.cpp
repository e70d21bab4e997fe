// The leave question is told by any change over a table at rest, the ticking status strip left out.
#include "looks/game_flow.h"

#include "looks/card_look.h"
#include "looks/menu_look.h"
#include "looks/player.h"
#include "looks/screen_layout.h"

namespace window_test {

namespace {

// Rows 52 to 767 at full width. With the rows above included, a tick of the strip would count as a
// change.
const Box kBelowStrip{0, 52, 1024, 716};

}  // namespace

testing::AssertionResult openMainMenu(LaunchedGame& game, Image& menu) {
  if (auto shown = game.waitForWindow(); !shown) return shown;
  auto still = waitForMainMenu(game);
  // Shot even when the wait failed, so `menu` is filled either way and the result tells whether to
  // rely on it.
  menu = game.shot();
  return still;
}

testing::AssertionResult startDeals(LaunchedGame& game) {
  // One click: a press counts from the frame the game has the focus, and the click that gives it the focus
  // counts too.
  const Image menu = game.shot();
  auto left = game.clickUntil(kStartButton.x, kStartButton.y, "the main menu to go after a click on start",
                              [&] { return !showsSameMenu(game.shot(), menu); });
  if (!left) return left;
  // A new Player remembers no backs, so this deal only has to show twenty alike, whichever back
  // that is.
  Player player(game);
  return player.waitForFreshDeal("after a click on the start button");
}

bool showsSameMenu(const Image& screen, const Image& menu) {
  for (Box part : {kTitleBanner, buttonMiddle(kStartButton), buttonMiddle(kSettingsButton),
                   buttonMiddle(kExitButton), cardMiddle(0), cardMiddle(19)}) {
    // One differing part is enough: a table may leave the title's box similar, but cards 0 and 19
    // then cover what was backdrop.
    if (distance(signatureOf(screen, part), signatureOf(menu, part)) >= kSamePicture) return false;
  }
  return true;
}

testing::AssertionResult leaveForMainMenu(LaunchedGame& game, const Image& menu) {
  Image table;
  // The table must be still first, or a card in motion would pass for the answer to Esc.
  if (auto rest = game.waitForStill("the table at rest", table, {}, kBelowStrip); !rest) return rest;
  const auto overTable = [&](const Image& s) { return !s.sameIn(table, kBelowStrip); };
  auto pressed = game.holdKeyUntil(Key::symbol(XK_Escape), "the table to change after Esc",
                                   [&] { return overTable(game.shot(kBelowStrip)); });
  if (!pressed) return pressed;
  Image leave;
  // Stillness alone would not do: `overTable` keeps the resting table itself from being taken for
  // the question.
  auto asked = game.waitForStill("the leave question over the cards", leave, overTable, kBelowStrip);
  if (!asked) return asked;
  game.save(leave, "leave-question");
  // Any change from the still question ends the hold; only the last wait checks that the menu came
  // back.
  pressed = game.holdKeyUntil(Key::symbol(XK_i), "the leave question to go after I",
                              [&] { return !game.shot(kBelowStrip).sameIn(leave, kBelowStrip); });
  if (!pressed) return pressed;
  Image back;
  return game.waitForStill("the main menu after leaving", back,
                           [&](const Image& s) { return showsSameMenu(s, menu); });
}

std::optional<int> holdKUntilExit(LaunchedGame& game, Key key, Seconds limit) {
  game.pressKey(key);
  const std::optional<int> status = game.waitExit(limit);
  // Released only after the wait, and also when the limit passed with the game still running.
  game.releaseKey(key);
  return status;
}

}  // namespace window_test
