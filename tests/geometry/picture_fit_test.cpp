// The game's 1024x768 picture fitted into any drawable, and the one mapping between their pixels.
#include "geometry/picture_fit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using geometry::PictureFit;
using geometry::PixelRect;
using geometry::PixelSize;

constexpr PixelSize kPicture{1024, 768};

std::string named(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

TEST(PictureFit, LargestUnstretchedPictureCentredInTheDrawable) {
  struct Case {
    PixelSize drawable;
    PixelRect shown;
  };
  const Case cases[] = {
      {{1024, 768}, {0, 0, 1024, 768}},
      {{1280, 1024}, {0, 32, 1280, 960}},
      {{800, 600}, {0, 0, 800, 600}},
      {{1024, 600}, {112, 0, 800, 600}},
      {{1366, 768}, {171, 0, 1024, 768}},  // bands of 171: today's frame, only shifted
      {{1280, 900}, {40, 0, 1200, 900}},
      {{1920, 1080}, {240, 0, 1440, 1080}},
      {{2560, 1800}, {80, 0, 2400, 1800}},  // a HiDPI drawable at twice 1280x900
      {{1025, 769}, {0, 0, 1025, 769}},     // sides round to the nearest pixel
      {{1023, 768}, {0, 0, 1023, 767}},
      {{1, 1}, {0, 0, 1, 1}},
      {{0, 0}, {0, 0, 0, 0}},
      {{-5, 700}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geometry::fitPicture(c.drawable, kPicture), (PictureFit{c.drawable, kPicture, c.shown}))
        << named(c.drawable);
  }
}

TEST(PictureFit, WindowedSizeIsTheLargestOfThePictureShapeThatFitsAndNoLarger) {
  struct Case {
    PixelSize usable;
    PixelSize windowed;
  };
  const Case cases[] = {
      {{1920, 1050}, {1024, 768}}, {{1024, 768}, {1024, 768}}, {{800, 570}, {760, 570}},
      {{1024, 560}, {746, 559}},   {{640, 1000}, {640, 480}},  {{0, 0}, {1024, 768}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(geometry::windowedSize(c.usable, kPicture), c.windowed) << named(c.usable);
}

// Drawables larger, smaller and odd against the picture, in both directions.
const PixelSize kDrawables[] = {{1024, 768}, {1280, 1024}, {1366, 768}, {2560, 1800}, {1023, 768},
                                {1025, 769}, {800, 600},   {640, 480},  {333, 250},   {3, 2}};

// Whichever side has the fewer pixels, each of its pixels mapped to the other side and back is itself: no
// picture pixel is lost when the picture is enlarged, and no drawable pixel when it is shrunk.
TEST(PictureFit, APixelMappedThereAndBackLandsOnItself) {
  for (const PixelSize drawable : kDrawables) {
    const PictureFit fit = geometry::fitPicture(drawable, kPicture);
    std::ostringstream lost;
    if (fit.shown.width >= kPicture.width) {
      for (int x = 0; x < kPicture.width; ++x) {
        const auto back = fit.pictureAt(fit.columnOf(x), fit.shown.y);
        if (!back || back->x != x) lost << " picture column " << x;
      }
    } else {
      for (int x = fit.shown.x; x < fit.shown.x + fit.shown.width; ++x) {
        const auto seen = fit.pictureAt(x, fit.shown.y);
        if (!seen || fit.columnOf(seen->x) > x || fit.columnOf(seen->x + 1) <= x)
          lost << " drawable column " << x;
      }
    }
    if (fit.shown.height >= kPicture.height) {
      for (int y = 0; y < kPicture.height; ++y) {
        const auto back = fit.pictureAt(fit.shown.x, fit.rowOf(y));
        if (!back || back->y != y) lost << " picture row " << y;
      }
    } else {
      for (int y = fit.shown.y; y < fit.shown.y + fit.shown.height; ++y) {
        const auto seen = fit.pictureAt(fit.shown.x, y);
        if (!seen || fit.rowOf(seen->y) > y || fit.rowOf(seen->y + 1) <= y) lost << " drawable row " << y;
      }
    }
    EXPECT_EQ(lost.str(), "") << named(drawable);
  }
}

// A drawable pixel lies in the renderer's viewport for a rectangle of the picture exactly when the pointer
// there reads a picture pixel inside that rectangle, at every edge and every drawable size.
TEST(PictureFit, TheRenderersViewportAndThePointerAgreeAtEveryEdge) {
  const PixelRect rects[] = {
      {0, 0, 1024, 768},   // the whole picture, as the game's camera has it
      {0, 738, 1024, 30},  // a strip along the bottom
      {1, 1, 1021, 765},   // one pixel in from every edge
      {511, 383, 3, 3},    // a few pixels in the middle
      {-10, -10, 20, 20},  // over the picture's corner
  };
  for (const PixelSize drawable : kDrawables) {
    const PictureFit fit = geometry::fitPicture(drawable, kPicture);
    for (const PixelRect& rect : rects) {
      const PixelRect shown = fit.drawableRect(rect);
      std::ostringstream disagree;
      for (int x = fit.shown.x; x < fit.shown.x + fit.shown.width; ++x) {
        const int seen = fit.pictureAt(x, fit.shown.y)->x;
        if ((seen >= rect.x && seen < rect.x + rect.width) != (x >= shown.x && x < shown.x + shown.width))
          disagree << " column " << x;
      }
      for (int y = fit.shown.y; y < fit.shown.y + fit.shown.height; ++y) {
        const int seen = fit.pictureAt(fit.shown.x, y)->y;
        if ((seen >= rect.y && seen < rect.y + rect.height) != (y >= shown.y && y < shown.y + shown.height))
          disagree << " row " << y;
      }
      EXPECT_EQ(disagree.str(), "") << named(drawable) << ", rectangle at " << rect.x << "," << rect.y;
    }
  }
}

TEST(PictureFit, TheBorderAndTheOutsideShowNoPicturePixel) {
  const PictureFit fit = geometry::fitPicture({1280, 1024}, kPicture);  // 1280x960 at (0, 32)
  EXPECT_EQ(fit.pictureAt(0, 32), (geometry::PixelPoint{0, 0}));
  EXPECT_EQ(fit.pictureAt(1279, 991), (geometry::PixelPoint{1023, 767}));
  for (const auto& [x, y] : {std::pair{640LL, 31LL}, {640, 992}, {1280, 500}, {-1, 500}, {1LL << 40, 500}})
    EXPECT_EQ(fit.pictureAt(x, y), std::nullopt) << x << "," << y;
  EXPECT_EQ(geometry::fitPicture({0, 0}, kPicture).pictureAt(0, 0), std::nullopt);
}

}  // namespace
