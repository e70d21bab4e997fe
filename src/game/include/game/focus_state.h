// The keyboard focus: which button or card the navigation keys act on, and its mark on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "game/card.h"

// A place on the table as the player sees it: rows from the top, places from the left, both from 0.
struct TablePlace {
  std::uint8_t row = kNone;
  std::uint8_t column = kNone;
  bool operator==(const TablePlace&) const = default;
};

// The frame around the focused item: boxes parented to it, so it follows the item as it turns.
struct FocusMark {
  engine::Handle item = 0;  // what the boxes hang on; 0 while nothing of the mark exists
  std::array<engine::Handle, 8> boxes{};
  engine::Handle darkTexture = 0;  // made with the first mark
};

struct FocusState {
  // Grows whenever a screen or question opens or closes: a press made for a screen that has gone does
  // nothing.
  std::uint32_t screen = 0;
  engine::Handle button = 0;  // the focused button while buttons are on show
  TablePlace card;            // the focused card's place; kept behind a question
  // Shown from a navigation key's press until the pointer moves or clicks.
  bool shown = false;
  // The pointer as the last frame read it.
  std::int32_t lastX = -1;
  std::int32_t lastY = -1;
  std::int32_t lastButtons = -1;
  FocusMark mark;
};
