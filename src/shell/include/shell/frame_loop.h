// Start-up and the frame loop that runs until the quit flag is set.
#pragma once

#include "game/game_state.h"

void startUp(Game& g);
// A frame's own work: mouse, the animation steps due, the current screen's work, world update, render.
void stepFrame(Game& g);
// One whole frame: stepFrame, then present it and gather the input the next frame reads.
void runFrame(Game& g);
// Start-up, frames until quitRequested, then endProgram with status 0, which unwinds to main.
[[noreturn]] void runGame(Game& g);
