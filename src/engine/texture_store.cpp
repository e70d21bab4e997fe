// Picture paths, decoding with its checks, and the placeholder for pictures that cannot be had.
#include "texture_store.h"

#include <algorithm>

namespace engine {

// LoadTexture uses the result as its cache key, so both slash styles must come out alike: root
// "data" with "a\b.png" gives "data/a/b.png".
std::string picturePath(const std::string& root, const std::string& path) {
  std::string mapped = path;
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  // Tested after the slashes are turned, so a path with a leading backslash also skips the root.
  if (root.empty() || mapped.starts_with('/')) return mapped;
  return root.ends_with('/') ? root + mapped : root + '/' + mapped;
}

Picture placeholderPicture() {
  constexpr int kSide = 64;
  constexpr int kSquare = 8;
  Picture picture{kSide, kSide, std::vector<std::uint32_t>(pixelCount(kSide, kSide))};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Pixel (0, 0) gives 0 + 0, magenta; (8, 0) gives 1 + 0, black.
      const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
      picture.pixels[pixelIndex(x, y, kSide)] = magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  }
  return picture;
}

Picture decodeOrPlaceholder(const PictureDecoder& decoder, const std::string& path) {
  Picture picture;
  if (!decoder || !decoder(path, picture)) return placeholderPicture();
  // The sides are bounded before they are multiplied, and the pixel count must match exactly
  // because later code relies on width times height.
  const bool sized = picture.width > 0 && picture.height > 0 && picture.width <= kMaxPictureSide &&
                     picture.height <= kMaxPictureSide &&
                     picture.pixels.size() == pixelCount(picture.width, picture.height);
  if (!sized) return placeholderPicture();
  return picture;  // moved out; a conditional expression would copy it
}

}  // namespace engine
