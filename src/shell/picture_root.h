// Where the game's picture folders are: the working directory if it holds them, else beside the program.
#pragma once

#include <string>

// executableDir: the program's folder in UTF-8, with or without a trailing separator; may be empty.
// The result is UTF-8 too.
std::string findPictureRoot(const std::string& executableDir);
