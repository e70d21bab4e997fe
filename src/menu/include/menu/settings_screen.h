// The settings screen: back, and the two tiles that step the screen background and the card back.
#pragma once

#include "game/game_state.h"

void buildSettingsScreen(Game& g);
void settingsFrame(Game& g);
void nextBackdrop(Game& g, Handle clickedButton);
void nextCardBack(Game& g, Handle clickedButton);
