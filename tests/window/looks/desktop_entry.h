// Reading a freedesktop desktop entry's keys.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "harness/launched_game.h"

namespace window_test {

// The keys of the [Desktop Entry] group; empty when the file cannot be read.
std::map<std::string, std::string> desktopEntry(const std::filesystem::path& file);

// The value of `key`, or "(none)".
std::string entryValue(const std::map<std::string, std::string>& entry, const std::string& key);

// Checks the game's window carries a 64x64 icon first and the WM_CLASS the entry's StartupWMClass names, so
// a desktop can tie the running game to its entry.
void expectIconAndClassMatch(LaunchedGame& game, const std::filesystem::path& entry);

}  // namespace window_test
