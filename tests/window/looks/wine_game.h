// The Windows build under Wine on Xvfb: how the tests start it, their fixture, and one game played through.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/launched_game.h"
#include "looks/screen_layout.h"

namespace window_test {

// scripts/windows.sh --test names the unpacked zip's cimerpar.exe here, with WINEPREFIX set to a prepared
// prefix; nullptr otherwise.
const char* windowsGame();

// Without Wine's first-run offers of Mono and Gecko, which could wait for an answer, and without its menu
// builder, which would copy Start-menu entries into the tester's own desktop menu.
const std::vector<std::string>& wineEnv();

// `program` (a Linux path) under Wine, SDL using `videoDriver`.
GameLaunch underWine(const std::string& program, const std::string& videoDriver);

// Skips unless scripts/windows.sh names the build; waits for Wine's server after each test.
class WindowsBuild : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

struct WineScreen {
  int width;
  int height;
  Box picture;  // where the fitted picture shows on it
};

// The main menu, a deal, a card turned, leaving with Esc and I, and K ending the game with status 0, on a
// screen of its own. The Windows SDL draws through Wine's own driver (`launch` asks for it), which Wine runs
// on X.
void playsOn(const WineScreen& screen, const GameLaunch& launch);

}  // namespace window_test
