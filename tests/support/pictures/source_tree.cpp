// The game's pictures in the source tree, by the names the game loads them with.
#include "test_pictures/source_tree.h"

#include "engine/picture_path.h"

namespace test_support {

std::string assetsFolder() { return CIMERPAR_SOURCE_DIR "/assets"; }

std::string assetFile(const std::string& gameName) { return engine::picturePath(assetsFolder(), gameName); }

}  // namespace test_support
