// Where the game's picture folders are: the working directory if it holds them, else beside the program.
#pragma once

#include <string>

// executableDir: the program's folder, with or without a trailing separator; may be empty.
std::string findPictureRoot(const std::string& executableDir);
