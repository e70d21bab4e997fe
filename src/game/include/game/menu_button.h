// One clickable button: its cube and the name the screens act on.
#pragma once

#include <cstdint>

#include "engine/engine.h"

// Every button's name; each comment is its word (game/state_words.h gives it).
enum class ButtonName : std::uint8_t {
  // The main menu.
  Start,     // "jatkezdgomb"
  Settings,  // "beallitgomb"
  Exit,      // "kilepesgomb"
  // The settings screen.
  Back,      // "visszagomb"
  Backdrop,  // "kepernyohtgomb"
  CardBack,  // "laphtgomb"
  // The new-game question.
  NewGamePanel,  // "ujjatekkerdes"
  NewGameYes,    // "ujjatekigengomb"
  NewGameNo,     // "ujjateknemgomb"
  // The leave question.
  LeavePanel,  // "kilepeskerdes"
  LeaveYes,    // "kilepigengomb"
  LeaveNo,     // "kilepnemgomb"
};

struct MenuButton {
  engine::Handle entity = 0;
  ButtonName name = ButtonName::Start;
  // The cube's scale, half its extent on each axis: where the focus mark goes round it.
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  float scaleZ = 0.0f;
};
