// Held-key test: a letter key is read twice in a row and counts if either reading says it is down.
#pragma once

#include "game/game_state.h"

inline bool letterKeyHeld(Game& g, int scancode) {
  const bool first = g.platform.keyDown(scancode) != 0;
  const bool second = g.platform.keyDown(scancode) != 0;
  return first || second;
}
