// Recognising the main menu: the night-sky backdrop with the title and three buttons over it.
#pragma once

#include <gtest/gtest.h>

#include "harness/image.h"
#include "harness/launched_game.h"
#include "looks/screen_layout.h"

namespace window_test {

// Boxes that each show only one of the main menu's pictures: the backdrop at both sides, the title.
inline constexpr Box kBackdropLeftSide{15, 15, 310, 735};
inline constexpr Box kBackdropRightSide{700, 15, 310, 735};
inline constexpr Box kTitleBanner{350, 103, 320, 42};
// The middle two thirds of the menu button centred on `centre`.
Box buttonMiddle(Point centre);

// True when the three menu buttons show in their places.
bool isMainMenu(const Image& screen);

// True when a question shows: the red panel, the green "Igen" tile below it on the left and the red "Nem"
// tile on the right.
bool showsQuestion(const Image& screen);

// Waits until a still main menu is on screen.
testing::AssertionResult waitForMainMenu(LaunchedGame& game);

// Checks the backdrop is a night sky and the three buttons stand out from it.
void expectMainMenuLook(const Image& menu);

}  // namespace window_test
