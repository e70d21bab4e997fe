// The main menu: title, start, settings and exit, and the K key that ends the program.
#pragma once

#include "game/game_state.h"

void buildMainMenu(Game& g);
void mainMenuFrame(Game& g);
