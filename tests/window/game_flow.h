// Steps several tests share: dealing from the main menu, leaving a game for it, and ending the game with K.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "game_session.h"
#include "image.h"

namespace window_test {

// Clicks the start button and waits for twenty still face-down cards.
testing::AssertionResult startDeals(GameSession& game);

// True when `screen` shows the main menu as `menu` did, judged part by part (checkerboard stand-ins look
// alike in coarse signatures), including two places where a game would show cards.
bool showsSameMenu(const Image& screen, const Image& menu);

// From a game whose table is at rest: Esc, the leave question, I, and back to the main menu shot as `menu`.
// Saves the question as "leave-question".
testing::AssertionResult leaveForMainMenu(GameSession& game, const Image& menu);

// Holds K until the game ends (at most 30 s); its exit status, if it ended.
std::optional<int> holdKUntilExit(GameSession& game);

}  // namespace window_test
