// The coats of arms' names: the rules of the names file beside the pictures, and reading it at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/game_state.h"

// Line k+1 names face k ("cimerek\vmk.bmp"), in UTF-8.
inline constexpr const char* kArmsNamesFile = "cimerek\\nevek.txt";
// How much of the file is read, and how long one name may be; a longer line is cut at its last whole
// character.
inline constexpr std::size_t kArmsNamesFileMostBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kArmsNameMostBytes = 200;

// The 64 names from the file's bytes: a byte-order mark and each line's final CR left out; a missing or
// empty line, or one that is not UTF-8, gives the arms its number instead ("12. címer" for face 12). Only
// the first 64 KiB count.
std::array<std::string, 64> parseArmsNames(std::string_view bytes);

// Reads the names file under the engine's picture root into Game::armsNames; without one, every arms is
// called by its number.
void loadArmsNames(Game& g);
