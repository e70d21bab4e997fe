// What follows each screen or question that opens: a new screen for the presses, the focus on its first
// item, and both said aloud.
#pragma once

#include "game/announcements.h"
#include "game/game_state.h"

// The table comes back with the card the focus was on when a question closes; every other screen starts on
// its first item.
void screenOpened(Game& g, ShownScreen screen);
// The table shown again after a question: the focus goes back to its card, or the nearest card left.
void tableShownAgain(Game& g);
