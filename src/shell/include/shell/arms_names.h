// The coats of arms' names: what the names file beside the pictures gives, and the name an arms has without
// it.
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

// "12. címer": the name of face 12 when the file gives none.
std::string fallbackArmsName(int face);

// The 64 names from the file's bytes: a byte-order mark and each line's final CR left out; a missing or
// empty line, or one that is not UTF-8, gives the fallback name. Only the first 64 KiB count.
std::array<std::string, 64> parseArmsNames(std::string_view bytes);

// Reads the names file under the engine's picture root into Game::armsNames; without one, every arms
// gets its fallback name.
void loadArmsNames(Game& g);
