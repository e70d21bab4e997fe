// Held-key test: a letter key is read twice in a row and counts if either reading says it is down.
#pragma once

#include "game/game_state.h"

// Kept on purpose: the rules read the key twice, so it is read twice, though both readings come from the same
// frame's table and always agree.
inline bool letterKeyHeld(Game& g, int scancode) {
  const bool first = g.platform.keyDown(scancode);
  const bool second = g.platform.keyDown(scancode);
  return first || second;
}
