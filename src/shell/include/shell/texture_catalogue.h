// The card and screen pictures loaded at start-up, and the backdrop sprite behind everything.
#pragma once

#include <string>

#include "game/game_state.h"

std::string faceTextureName(int n);
std::string backTextureName(int n);
std::string backdropTextureName(int n);

void loadTextures(Game& g);
void createBackdrop(Game& g);
