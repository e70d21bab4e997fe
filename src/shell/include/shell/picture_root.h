// Where the game's picture folders are: the working directory if it holds them, else beside the program, else
// where the package puts them.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The folders that hold the game's pictures, all under one root.
std::span<const std::string_view> pictureFolders();

// executableDir: the program's folder in UTF-8, with or without a trailing separator; may be empty. Gives ""
// for the working directory (also when no folder holds the pictures), else the folder that holds them, in
// UTF-8.
std::string findPictureRoot(const std::string& executableDir);
