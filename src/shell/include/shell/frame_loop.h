// Start-up, and the game's one frame that every way of running frames calls.
#pragma once

#include "game/game_state.h"

void startUp(Game& g);
// A frame's own work: mouse and clock, the animation steps due, the current screen's work, world update,
// render.
void stepFrame(Game& g);
// One whole frame: gather the input, stepFrame, present. False once the game is over: the program then
// ends with status 0.
bool runFrame(Game& g);
