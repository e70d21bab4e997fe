// The frame drawn round the focused button or card once a navigation key has been pressed.
#pragma once

#include "game/game_state.h"

// Puts the mark where the focus is now, or takes it away; nothing of it exists until a navigation key is
// pressed.
void placeFocusMark(Game& g);
