// One round through every screen by clicks and keys, shared by the soak test and the soak benchmark.
#pragma once

#include "test_support/headless_game.h"

// Main menu -> settings (both choices stepped) -> main menu -> game (a card turned) -> leave.
inline void oneCycle(HeadlessGame& h) {
  h.click(h.buttonPoint("beallitgomb"));
  h.click(h.buttonPoint("kepernyohtgomb"));
  h.click(h.buttonPoint("laphtgomb"));
  h.click(h.buttonPoint("visszagomb"));
  h.click(h.buttonPoint("jatkezdgomb"));
  h.click(h.cardPoint(3));
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.click(h.buttonPoint("kilepigengomb"));
}
