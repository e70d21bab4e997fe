// The tests' own reading of the fitted picture, without a display: every click and shot goes through it.
#include <gtest/gtest.h>

#include "harness/picture_fit.h"

namespace window_test {
namespace {

struct FitCase {
  int width;
  int height;
  Box picture;
};

TEST(TestsPictureFit, PutsThePictureWhereTheGameDoes) {
  for (const FitCase& c :
       {FitCase{1024, 768, {0, 0, 1024, 768}}, FitCase{1280, 1024, {0, 32, 1280, 960}},
        FitCase{800, 600, {0, 0, 800, 600}}, FitCase{1366, 768, {171, 0, 1024, 768}},
        FitCase{1280, 900, {40, 0, 1200, 900}}, FitCase{1920, 1080, {240, 0, 1440, 1080}}}) {
    const Box f = fittedPicture(c.width, c.height);
    EXPECT_TRUE(f.x == c.picture.x && f.y == c.picture.y && f.w == c.picture.w && f.h == c.picture.h)
        << c.width << "x" << c.height << ": " << f.w << "x" << f.h << " at (" << f.x << ", " << f.y << ")";
  }
}

// Each pixel's colour names its place, so any shift or blend shows.
Image numbered(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.set(x, y, {x % 256, y % 256, (x / 256) * 16 + y / 256});
  }
  return image;
}

TEST(TestsPictureFit, ReadsAnUnscaledPictureExactlyAndAScaledOneWithoutTheBands) {
  const Image wide = numbered(1366, 768);
  const Image picture = toPicture(wide, fittedPicture(1366, 768));
  bool exact = true;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb a = picture.at(x, y), b = wide.at(x + 171, y);
      exact = exact && a.r == b.r && a.g == b.g && a.b == b.b;
    }
  }
  EXPECT_TRUE(exact) << "at scale 1 the picture is not a copy of the window's middle";

  // White bands around a grey picture at scale 1.17: no white may bleed into the picture's edges.
  Image banded(1280, 900);
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1280; ++x)
      banded.set(x, y, x < 40 || x >= 1240 ? Rgb{255, 255, 255} : Rgb{90, 90, 90});
  }
  const Image scaled = toPicture(banded, fittedPicture(1280, 900));
  for (int y : {0, 383, 767}) {
    for (int x : {0, 1, 1022, 1023}) {
      EXPECT_EQ(scaled.at(x, y).r, 90) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(TestsPictureFit, FramingFaultsAreFoundAndAPointerInTheBandIsNot) {
  // A 1280x900 window with the picture at 40, its own black edges 12 wide at the sides and 6 at top and
  // bottom, as the main menu's at this scale.
  auto shot = [](int shift) {
    Image image(1280, 900);
    for (int y = 6; y < 894; ++y) {
      for (int x = 52 + shift; x < 1228 + shift; ++x) image.set(x, y, {20, 25, 60});
    }
    return image;
  };
  const Box want{40, 0, 1200, 900};
  Image fine = shot(0);
  for (int y = 890; y < 900; ++y) fine.set(1279, y, {255, 255, 255});  // the parked pointer's tip
  EXPECT_EQ(framingFault(fine, want, true), std::nullopt);
  EXPECT_NE(framingFault(shot(2), want, true), std::nullopt) << "two pixels off centre";
  EXPECT_NE(framingFault(shot(-20), want, true), std::nullopt) << "lit in the left band";
  EXPECT_NE(framingFault(Image(1280, 900), want, true), std::nullopt) << "all black";
}

}  // namespace
}  // namespace window_test
