// How a picture name the game loads, such as "cimerek\vm0.bmp", becomes a file path under a picture root.
#pragma once

#include <string>

namespace engine {

// Backslashes become '/', and a relative path is put under the root (an empty root is the working folder).
std::string picturePath(const std::string& root, const std::string& path);

}  // namespace engine
