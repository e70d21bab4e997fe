// Halving pictures for mipmaps: rounded channel averages, odd sizes, exact solid colours down to 1x1.
#include "engine/mipmaps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Checks one halving on hand-worked pixels, then halving repeated to the end. The early tests fix
// the rounding, which pixels form a block, and the size of the result. The later ones feed each
// result back into halvedPicture until both sides are 1, comparing the number of steps with
// mipmapLevelsBelow and every level's colour with the one the picture began with.
TEST(Mipmaps, EachChannelIsTheRoundedAverageOfItsBlock) {
  // Channels averaging 0.5, 1.75, 2.25 and 254.5: rounding is to nearest, halves up.
  const Picture block{2, 2, {0x00010203u, 0x01020100u, 0x00010304u, 0xFF01FEFFu}};
  const Picture half = halvedPicture(block);
  EXPECT_EQ(half.width, 1);
  EXPECT_EQ(half.height, 1);
  // Adding 2, half the divisor, makes the integer division round to nearest. Blue sums to 262, an
  // average of 65.5, and 264 / 4 gives 66; red sums to 5, an average of 1.25, and 7 / 4 gives 1.
  const std::uint32_t a = (0x00 + 0x01 + 0x00 + 0xFF + 2) / 4;
  const std::uint32_t r = (0x01 + 0x02 + 0x01 + 0x01 + 2) / 4;
  const std::uint32_t g = (0x02 + 0x01 + 0x03 + 0xFE + 2) / 4;
  const std::uint32_t b = (0x03 + 0x00 + 0x04 + 0xFF + 2) / 4;
  EXPECT_THAT(half.pixels, ElementsAre(a << 24 | r << 16 | g << 8 | b));
}

TEST(Mipmaps, KeepsRowsAndColumnsApart) {
  // Each 2x2 block holds one value, so a mix-up shows at once: four pixels taken in storage order
  // would average 1, 1, 9 and 9 to 5.
  const Picture picture{4,
                        2,
                        {1, 1, 9, 9,  //
                         1, 1, 9, 9}};
  EXPECT_THAT(halvedPicture(picture).pixels, ElementsAre(1u, 9u));
}

TEST(Mipmaps, OddAndThinSizesHalveToAtLeastOne) {
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Sides halve rounding down, but stop at 1: 5 becomes 2, 3 becomes 1 and 1 stays 1. With every
  // pixel 7, a row or column missing from a thin picture's block must not pull the average down.
  for (const Case c : {Case{3, 3, 1, 1}, Case{1, 4, 1, 2}, Case{5, 1, 2, 1}, Case{1, 1, 1, 1}}) {
    const Picture picture{c.width, c.height,
                          std::vector<std::uint32_t>(
                              static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 7u)};
    const Picture half = halvedPicture(picture);
    EXPECT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
    EXPECT_EQ(half.pixels,
              std::vector<std::uint32_t>(
                  static_cast<std::size_t>(c.halfWidth) * static_cast<std::size_t>(c.halfHeight), 7u));
  }
}

TEST(Mipmaps, LevelCountIsHowOftenHalvingRunsToOnePixel) {
  // The longer side decides the count. For 1024x154 the height reaches 1 after 7 halvings and
  // stays there while the width needs 10.
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {5, 1}, {3, 3}, {1, 4}, {1024, 154}, {256, 256}};
  for (const auto& [width, height] : sizes) {
    Picture level{width, height, std::vector<std::uint32_t>(engine::pixelCount(width, height))};
    int halvings = 0;
    for (; level.width > 1 || level.height > 1; ++halvings) level = halvedPicture(level);
    EXPECT_EQ(mipmapLevelsBelow(width, height), halvings) << width << "x" << height;
  }
}

TEST(Mipmaps, SolidBackdropStaysExactToTheLastLevel) {
  Picture level{1024, 768, std::vector<std::uint32_t>(1024 * 768, 0xFF3A7BC9u)};
  int levels = 0;
  while (level.width > 1 || level.height > 1) {
    level = halvedPicture(level);
    ++levels;
    ASSERT_THAT(level.pixels, ::testing::Each(0xFF3A7BC9u)) << "level " << levels;
  }
  EXPECT_EQ(levels, 10);
}

}  // namespace
}  // namespace engine
