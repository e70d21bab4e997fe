// The game's pictures in the source tree, decoded by the platform for the engine.
#include "test_support/pictures.h"

#include <algorithm>
#include <utility>

#include "platform/picture_file.h"

namespace test_support {

std::string assetsFolder() { return CIMERPAR_SOURCE_DIR "/assets"; }

std::string assetFile(const std::string& gameName) {
  std::string file = gameName;
  std::replace(file.begin(), file.end(), '\\', '/');
  return assetsFolder() + "/" + file;
}

bool decodeForEngine(const std::string& path, engine::Picture& out) {
  platform::DecodedPicture decoded;
  if (!platform::decodePictureFile(path, engine::kMaxPictureSide, decoded)) return false;
  out.width = decoded.width;
  out.height = decoded.height;
  out.pixels = std::move(decoded.pixels);
  return true;
}

}  // namespace test_support
