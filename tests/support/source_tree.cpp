// The game's pictures in the source tree, by the names the game loads them with.
#include "test_support/source_tree.h"

#include <algorithm>

namespace test_support {

std::string assetsFolder() { return CIMERPAR_SOURCE_DIR "/assets"; }

std::string assetFile(const std::string& gameName) {
  std::string file = gameName;
  std::replace(file.begin(), file.end(), '\\', '/');
  return assetsFolder() + "/" + file;
}

}  // namespace test_support
