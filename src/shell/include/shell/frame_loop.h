// Start-up and the frame loop that runs until the quit flag is set.
#pragma once

#include "game/game_state.h"

void startUp(Game& g);
// One frame: mouse, the current screen's work, world update, render, present.
void runFrame(Game& g);
// Start-up, frames until quitRequested, then the end of the program with status 0.
[[noreturn]] void runGame(Game& g);
