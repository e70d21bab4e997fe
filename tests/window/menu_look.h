// Recognising the main menu: the night-sky backdrop with the title and three buttons over it.
#pragma once

#include <gtest/gtest.h>

#include "game_session.h"
#include "image.h"

namespace window_test {

// True when the three menu buttons show in their places.
bool isMainMenu(const Image& screen);

// Waits until a still main menu is on screen.
testing::AssertionResult waitForMainMenu(GameSession& game);

// Checks the backdrop is a night sky and the three buttons stand out from it.
void expectMainMenuLook(const Image& menu);

}  // namespace window_test
