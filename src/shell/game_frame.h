// One frame of the game screen: leave question, zoom and card clicks or answers, cards, strip.
#pragma once

#include "game/game_state.h"

void gameFrame(Game& g);
