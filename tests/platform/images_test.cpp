// Software images: handles, boxes and 8x8 text checked pixel by pixel against the font's bits, with no
// backend; and the platform's images, which wait for the window.
#include "platform/images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/platform.h"
#include "test_input/headless_backend.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBackground = 0x12345678;

using Pixels = std::vector<std::uint32_t>;

// The text as it should look, found pixel by pixel: which character covers the pixel, and its bit.
Pixels expectedText(int width, int height, int x, int y, const std::string& text) {
  Pixels out(static_cast<std::size_t>(width * height), kBackground);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const int dx = px - x;
      const int row = py - y;
      // The dx < 0 test has to come before the division, because integer division rounds towards
      // zero: dx = -3 would give index 0 and paint part of the first character left of its start.
      if (dx < 0 || row < 0 || row >= 8) continue;
      const std::size_t index = static_cast<std::size_t>(dx / 8);
      if (index >= text.size()) continue;
      // The cast to unsigned char keeps codes from 0x80 up as indexes 128 to 255; where char is
      // signed they would otherwise turn into huge indexes.
      const auto glyph = platform::kFont8x8[static_cast<unsigned char>(text[index])];
      // Bit 0 is the leftmost column, so dx = 10 reads bit 2 of the second character's row.
      if ((glyph[static_cast<std::size_t>(row)] >> (dx % 8)) & 1)
        out[static_cast<std::size_t>(py * width + px)] = kWhite;
    }
  }
  return out;
}

// A picture of the difference for a failure message: '#' text, '.' background, '?' anything else.
std::string sketch(const Pixels& pixels, int width) {
  std::string out;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % static_cast<std::size_t>(width) == 0) out += '\n';
    out += pixels[i] == kWhite ? '#' : pixels[i] == kBackground ? '.' : '?';
  }
  return out;
}

// Each test gets its own Images, so handles and pixels from one test never reach another.
class ImageTest : public ::testing::Test {
 protected:
  // The box corners are inclusive, hence width - 1 and height - 1. The background itself comes
  // from fillBox, so a fault there shows up in the text tests too.
  platform::ImageHandle blank(int width, int height) {
    const platform::ImageHandle image = images.create(width, height);
    images.fillBox(image, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), kBackground);
    return image;
  }
  // Copies the pixels out as width * height values in row order, with no padding between rows.
  Pixels pixels(platform::ImageHandle image) const {
    const std::uint32_t* p = images.pixels(image);
    return Pixels(p, p + images.width(image) * images.height(image));
  }
  // The caller states the rounded position beside the raw one, so the rounding is checked against
  // given numbers and not recomputed here. The whole image is compared, so a stray pixel outside
  // the text fails as well.
  void expectText(int width, int height, float x, float y, int roundedX, int roundedY,
                  const std::string& text) {
    const platform::ImageHandle image = blank(width, height);
    images.drawText(image, x, y, text);
    const Pixels expected = expectedText(width, height, roundedX, roundedY, text);
    const Pixels actual = pixels(image);
    EXPECT_EQ(actual, expected) << "text \"" << text << "\" at " << x << "," << y
                                << "\nexpected:" << sketch(expected, width)
                                << "\nactual:" << sketch(actual, width);
  }

  platform::Images images;
};

TEST_F(ImageTest, HandlesAreFreshAndBadOnesAreHarmless) {
  EXPECT_EQ(images.create(0, 5), 0u);
  EXPECT_EQ(images.create(5, -1), 0u);
  const platform::ImageHandle first = images.create(3, 2);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(images.width(first), 3);
  EXPECT_EQ(images.height(first), 2);
  images.free(first);
  EXPECT_EQ(images.pixels(first), nullptr);
  // Same size as the freed image, which is when a reused handle would be most likely.
  const platform::ImageHandle second = images.create(3, 2);
  EXPECT_NE(second, first) << "handles are not reused";
  // Four kinds of bad handle: the failure value 0, one already freed, one not handed out yet, and
  // the largest possible.
  for (platform::ImageHandle bad : {0u, first, second + 1, 0xFFFFFFFFu}) {
    images.fillBox(bad, 0, 0, 10, 10, kWhite);
    images.drawText(bad, 0, 0, "x");
    images.free(bad);
    EXPECT_EQ(images.pixels(bad), nullptr);
    EXPECT_EQ(images.width(bad), 0);
  }
  // The live image must survive all the calls made with bad handles.
  EXPECT_NE(images.pixels(second), nullptr);
}

TEST_F(ImageTest, FillBoxSetsTheInclusiveRoundedBoxClippedAndUnblended) {
  struct Case {
    float x1, y1, x2, y2;
    // A box that should draw nothing is written as 1, 1, 0, 0: left exceeds right, so inBox below
    // is false for every pixel.
    int left, top, right, bottom;  // expected pixels, already clipped to the 6x5 image
  };
  const Case cases[] = {
      {1, 1, 3, 2, 1, 1, 3, 2},
      {0.4f, 0.6f, 2.6f, 3.4f, 0, 1, 3, 3},      // to the nearest pixel
      {-0.4f, -0.6f, 0.49f, 0.51f, 0, 0, 0, 1},  // -0.6 is pixel -1, off the image
      {-100, -100, 100, 100, 0, 0, 5, 4},
      {4, 3, 40, 3, 4, 3, 5, 3},
      {3, 3, 3, 3, 3, 3, 3, 3},
      {3, 1, 2, 4, 1, 1, 0, 0},  // x1 > x2: nothing
      {6, 0, 9, 4, 1, 1, 0, 0},  // wholly right of the image
      {-1e30f, -1e30f, 1e30f, 1e30f, 0, 0, 5, 4},
  };
  for (const Case& c : cases) {
    const platform::ImageHandle image = blank(6, 5);
    const std::uint32_t colour = 0x00ABCDEF;  // alpha 0 stays 0: no blending
    images.fillBox(image, c.x1, c.y1, c.x2, c.y2, colour);
    const Pixels actual = pixels(image);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool inBox = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        EXPECT_EQ(actual[static_cast<std::size_t>(y * 6 + x)], inBox ? colour : kBackground)
            << "box " << c.x1 << "," << c.y1 << " .. " << c.x2 << "," << c.y2 << " pixel " << x << "," << y;
      }
    }
  }
}

TEST_F(ImageTest, TextMatchesTheFontBitsAndLeavesClearBitsAlone) {
  std::string everyCode;
  // Code 0 is the first character, so drawText must go by the string's length: stopping at a NUL
  // would leave codes 1 to 15 undrawn.
  for (int code = 0; code < 256; ++code) everyCode += static_cast<char>(code);
  // The text covers columns 2 to 129 and rows 3 to 10 of a 133x40 image, leaving a margin on every
  // side that must stay background.
  expectText(16 * 8 + 5, 40, 2, 3, 2, 3, everyCode.substr(0, 16));
  for (int line = 0; line < 16; ++line) {
    expectText(16 * 8, 8, 0, 0, 0, 0, everyCode.substr(static_cast<std::size_t>(line) * 16, 16));
  }
}

TEST_F(ImageTest, TextCrossingTheRightEdgeStopsThereWithoutWrapping) {
  // At x 1 the 32nd character starts at 249 and loses only its column at 256; the 33rd on are not drawn.
  expectText(256, 20, 1, 0, 1, 0, std::string(40, '\xDB'));
  const platform::ImageHandle image = blank(256, 20);
  images.drawText(image, 1, 0, std::string(40, '\xDB'));
  const Pixels actual = pixels(image);
  EXPECT_EQ(actual[7 * 256 + 249], kWhite);
  EXPECT_EQ(actual[7 * 256 + 255], kWhite);
  // In row order, column 256 of row 7 is the same element as column 0 of row 8, so a missing clip
  // at the right edge would show here.
  EXPECT_EQ(actual[8 * 256 + 0], kBackground) << "nothing wraps to the next line";
}

TEST_F(ImageTest, TextInCornersAndOffEveryEdge) {
  struct Case {
    float x, y;
    int roundedX, roundedY;
  };
  // The eight characters are 64 pixels wide: at x -40 the last three fill the 24 columns, while y
  // -8 and y 24 lie just outside. For 1e30 any column far off the image serves as the expected
  // one, since both leave it blank.
  const Case cases[] = {
      {0, 0, 0, 0},       {-3, -5, -3, -5},       {20, 17, 20, 17},      {-40, 4, -40, 4},
      {4, -8, 4, -8},     {4, 24, 4, 24},         {24, 4, 24, 4},        {-1000, 0, -1000, 0},
      {1.6f, 2.4f, 2, 2}, {-2.6f, 20.5f, -3, 21}, {1e30f, 0, 100000, 0}, {-1e30f, 0, -100000, 0},
  };
  for (const Case& c : cases) expectText(24, 24, c.x, c.y, c.roundedX, c.roundedY, "A\x01\xC9\xCD\xBBgjy");
}

TEST(PlatformImages, NothingIsCreatedOrDrawnUntilTheWindowOpens) {
  test_input::HeadlessBackend backend;
  platform::Platform platform(backend);
  EXPECT_EQ(platform.createImage(4, 4), 0u);
  platform.drawText(1, 0, 0, "A");
  platform.fillBox(1, 0, 0, 3, 3, kWhite);
  EXPECT_EQ(platform.imagePixels(1), nullptr);

  // Once it is open, the calls reach the images.
  ASSERT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), 0);
  const platform::ImageHandle image = platform.createImage(8, 8);
  ASSERT_NE(image, 0u);
  platform.fillBox(image, 0, 0, 7, 7, kBackground);
  platform.drawText(image, 0, 0, "\xDB");
  // 0xDB sets all 64 pixels of its cell, so an all-white image shows that the text was drawn over
  // the background fill.
  EXPECT_EQ((Pixels(platform.imagePixels(image), platform.imagePixels(image) + 64)), Pixels(64, kWhite));
  EXPECT_EQ(platform.imageWidth(image), 8);
  EXPECT_EQ(platform.imageHeight(image), 8);
  platform.freeImage(image);
  EXPECT_EQ(platform.imagePixels(image), nullptr);
}

}  // namespace
