// Steps several tests share: reaching the main menu, dealing from it, leaving a game for it, and ending the
// game with K.
#pragma once

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>

#include "harness/image.h"
#include "harness/launched_game.h"

namespace window_test {

// The start of most tests: waits for the game's window and its focus, then for a still main menu, and gives
// its shot in `menu`.
testing::AssertionResult openMainMenu(LaunchedGame& game, Image& menu);

// Clicks the start button and waits for twenty still face-down cards.
testing::AssertionResult startDeals(LaunchedGame& game);

// True when `screen` shows the main menu as `menu` did, judged part by part (checkerboard stand-ins look
// alike in coarse signatures), including two places where a game would show cards.
bool showsSameMenu(const Image& screen, const Image& menu);

// From a game whose table is at rest: Esc, the leave question, I, and back to the main menu shot as `menu`.
// Saves the question as "leave-question".
testing::AssertionResult leaveForMainMenu(LaunchedGame& game, const Image& menu);

// Holds K (or `key`) until the game ends or `limit` passes; its exit status, if it ended.
std::optional<int> holdKUntilExit(LaunchedGame& game, Key key = Key::symbol(XK_k),
                                  Seconds limit = Seconds(30));

}  // namespace window_test
