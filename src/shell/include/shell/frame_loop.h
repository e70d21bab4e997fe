// Start-up and the frame loop that runs until the quit flag is set.
#pragma once

#include "game/game_state.h"

void startUp(Game& g);
// One frame: mouse, the current screen's work, world update, render, present.
void runFrame(Game& g);
// Start-up, frames until quitRequested, then endProgram with status 0, which unwinds to main.
[[noreturn]] void runGame(Game& g);
