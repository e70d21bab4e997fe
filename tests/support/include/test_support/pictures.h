// The game's pictures in the source tree, decoded by the platform for the engine.
#pragma once

#include <string>

#include "engine/engine.h"

namespace test_support {

// The source tree's picture folder.
std::string assetsFolder();

// A picture by the name the game loads it with ("cimerek\vm0.bmp"), as a file under assetsFolder().
std::string assetFile(const std::string& gameName);

// The platform's picture decoding handed to the engine, as the program does it.
bool decodeForEngine(const std::string& path, engine::Picture& out);

}  // namespace test_support
