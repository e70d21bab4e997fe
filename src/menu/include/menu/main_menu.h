// The main menu: title, start, settings and exit, and the K key that ends the program.
#pragma once

#include "game/game_state.h"

inline constexpr const char* kStartButton = "jatkezdgomb";
inline constexpr const char* kSettingsButton = "beallitgomb";
inline constexpr const char* kExitButton = "kilepesgomb";

void buildMainMenu(Game& g);
void mainMenuFrame(Game& g);
