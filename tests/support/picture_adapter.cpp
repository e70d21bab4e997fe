// The platform's picture decoding handed to the engine, as the program does it.
#include "test_support/picture_adapter.h"

#include <utility>

#include "platform/picture_file.h"

namespace test_support {

bool decodeForEngine(const std::string& path, engine::Picture& out) {
  platform::DecodedPicture decoded;
  if (!platform::decodePictureFile(path, engine::kMaxPictureSide, decoded)) return false;
  out.width = decoded.width;
  out.height = decoded.height;
  out.pixels = std::move(decoded.pixels);
  return true;
}

}  // namespace test_support
