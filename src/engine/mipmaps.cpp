// Halving pictures for mipmaps: a rounded 2x2 box average per channel.
#include "engine/mipmaps.h"

#include <algorithm>
#include <bit>

namespace engine {

Picture halvedPicture(const Picture& picture) {
  Picture half{std::max(1, picture.width / 2), std::max(1, picture.height / 2), {}};
  half.pixels.resize(pixelCount(half.width, half.height));
  // Clamping matters when a side is 1: halving a 1x4 picture gives 1x2, and column 2 * 0 + 1 falls
  // back to column 0, which is then counted twice.
  const auto at = [&](int x, int y) {
    return picture
        .pixels[pixelIndex(std::min(x, picture.width - 1), std::min(y, picture.height - 1), picture.width)];
  };
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const std::uint32_t block[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                      at(2 * x + 1, 2 * y + 1)};
      std::uint32_t averaged = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Values 1, 1, 2, 2 give (2 + 6) / 4 = 2. The largest sum, 1022, gives 255, so no channel
        // spills into the next.
        std::uint32_t sum = 2;  // rounds to nearest
        for (const std::uint32_t pixel : block) sum += (pixel >> shift) & 0xFFu;
        averaged |= (sum / 4) << shift;
      }
      half.pixels[pixelIndex(x, y, half.width)] = averaged;
    }
  }
  return half;
}

int mipmapLevelsBelow(int width, int height) {
  // For 640x480, bit_width(640) is 10, so 9 levels; the 1 in the max makes an empty size give 0.
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max({width, height, 1})))) - 1;
}

}  // namespace engine
