// Turning cards over, comparing the two of a try, sinking pairs away and turning mismatches back.
#pragma once

#include "game/game_state.h"

void pickCard(Game& g, Handle picked);
void updateCards(Game& g);
void endMismatchWait(Game& g);
