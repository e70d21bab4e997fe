// The 8x8 font: the code page 437 shapes in the right places, least significant bit leftmost.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/font8x8.h"

namespace {

using Glyph = std::array<std::uint8_t, 8>;

std::string picture(const Glyph& glyph) {
  std::string out;
  for (std::uint8_t row : glyph) {
    for (int column = 0; column < 8; ++column) out += (row >> column) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(Font8x8, LeftmostPixelIsTheLowestBit) {
  const Glyph& letterL = platform::kFont8x8['L'];
  const Glyph& bracket = platform::kFont8x8['['];
  const Glyph& mirrored = platform::kFont8x8[']'];
  // The upright of L and of [ is on the left, that of ] on the right.
  for (const Glyph* glyph : {&letterL, &bracket}) {
    EXPECT_GT(glyph->at(3) & 0x0F, 0) << picture(*glyph);
    EXPECT_EQ(glyph->at(3) & 0xF0, 0) << picture(*glyph);
  }
  EXPECT_EQ(mirrored[3] & 0x0F, 0) << picture(mirrored);
  EXPECT_EQ(platform::kFont8x8[0xDD], (Glyph{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}))
      << "left half block";
  EXPECT_EQ(platform::kFont8x8[0xDF], (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})) << "upper half block";
}

TEST(Font8x8, BlanksAndSpaceAreEmptyAndEveryOtherGlyphIsDrawn) {
  for (int code = 0; code < 256; ++code) {
    const bool blank = code == 0 || code == ' ' || code == 0xFF;
    const Glyph& glyph = platform::kFont8x8[static_cast<std::size_t>(code)];
    EXPECT_EQ(glyph == Glyph{}, blank) << "code " << code << "\n" << picture(glyph);
  }
}

TEST(Font8x8, CodesWithDifferentShapesHaveDifferentGlyphs) {
  // Single and double box lines, arrows and triangles, and the Greek and maths row differ in code page 437.
  const std::pair<std::size_t, std::size_t> distinct[] = {
      {0xB3, 0xBA}, {0xC4, 0xCD}, {0xDA, 0xC9}, {0xDA, 0xD5}, {0xDA, 0xD6}, {0xC5, 0xCE},
      {0x18, 0x1E}, {0x19, 0x1F}, {0x10, 0x1A}, {0x11, 0x1B}, {0xA9, 0xAA}, {0xE1, 0xE0},
      {0xE4, 0xCA}, {0xF0, 0x3D}, {0xEF, 'n'},  {0xE6, 'u'},
  };
  for (const auto& [a, b] : distinct) {
    EXPECT_NE(platform::kFont8x8[a], platform::kFont8x8[b]) << a << " vs " << b << "\n"
                                                            << picture(platform::kFont8x8[a]);
  }
  std::set<Glyph> greekRow(platform::kFont8x8.begin() + 0xE0, platform::kFont8x8.begin() + 0x100);
  EXPECT_EQ(greekRow.size(), 32u);
}

}  // namespace
