// The settings screen: back, and the two tiles that step the screen background and the card back.
#pragma once

#include "game/game_state.h"

inline constexpr const char* kBackButton = "visszagomb";
inline constexpr const char* kBackdropButton = "kepernyohtgomb";
inline constexpr const char* kCardBackButton = "laphtgomb";

void buildSettingsScreen(Game& g);
void settingsFrame(Game& g);
void nextBackdrop(Game& g, Handle clickedButton);
void nextCardBack(Game& g, Handle clickedButton);
