// One round through every screen by clicks and keys, shared by the soak test and the soak benchmark.
#pragma once

#include "menu/main_menu.h"
#include "menu/questions.h"
#include "menu/settings_screen.h"
#include "test_game/headless_game.h"

// Main menu -> settings (both choices stepped) -> main menu -> game (a card turned) -> leave.
inline void oneCycle(HeadlessGame& h) {
  h.click(h.buttonPoint(ButtonName::Settings));
  h.click(h.buttonPoint(ButtonName::Backdrop));
  h.click(h.buttonPoint(ButtonName::CardBack));
  h.click(h.buttonPoint(ButtonName::Back));
  h.click(h.buttonPoint(ButtonName::Start));
  h.click(h.cardPoint(3));
  h.pressKeyForOneFrame(platform::kKeyEscape);
  h.click(h.buttonPoint(ButtonName::LeaveYes));
}
