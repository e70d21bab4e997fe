// The game's pictures in the source tree, by the names the game loads them with.
#pragma once

#include <string>

namespace test_support {

// The source tree's picture folder.
std::string assetsFolder();

// A picture by the name the game loads it with ("cimerek\vm0.bmp"), as a file under assetsFolder().
std::string assetFile(const std::string& gameName);

}  // namespace test_support
