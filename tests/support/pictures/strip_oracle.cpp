// Red strip, white 8x8 glyphs set bit by bit, characters past the strip's edge cut off.
#include "test_pictures/strip_oracle.h"

#include <cstddef>

#include "platform/font8x8.h"

namespace test_support {

std::vector<std::uint32_t> expectedStrip(const std::string& text) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kStripWidth * kStripHeight), kStripRed);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = platform::kFont8x8[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const int x = kStripTextX + 8 * static_cast<int>(i) + bit;
        if (x < kStripWidth && ((glyph[static_cast<std::size_t>(row)] >> bit) & 1) != 0) {
          pixels[static_cast<std::size_t>((kStripTextY + row) * kStripWidth + x)] = kStripInk;
        }
      }
    }
  }
  return pixels;
}

}  // namespace test_support
