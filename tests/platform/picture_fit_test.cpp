// The game's 1024x768 picture fitted into any drawable, and the pointer read through the same fit.
#include "platform/picture_fit.h"

#include <gtest/gtest.h>

#include "driven_platform.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

using platform::PictureFit;
using platform::PixelSize;

constexpr PixelSize kPicture{1024, 768};

TEST(PictureFit, LargestUnstretchedPictureCentredInTheDrawable) {
  struct Case {
    PixelSize drawable;
    PictureFit fit;
  };
  const Case cases[] = {
      {{1024, 768}, {{1024, 768}, 0, 0, 1024, 768}},
      {{1280, 1024}, {{1280, 1024}, 0, 32, 1280, 960}},
      {{800, 600}, {{800, 600}, 0, 0, 800, 600}},
      {{1024, 600}, {{1024, 600}, 112, 0, 800, 600}},
      {{1366, 768}, {{1366, 768}, 171, 0, 1024, 768}},  // bands of 171: today's frame, only shifted
      {{1280, 900}, {{1280, 900}, 40, 0, 1200, 900}},
      {{1920, 1080}, {{1920, 1080}, 240, 0, 1440, 1080}},
      {{2560, 1800}, {{2560, 1800}, 80, 0, 2400, 1800}},  // a HiDPI drawable at twice 1280x900
      {{1025, 769}, {{1025, 769}, 0, 0, 1025, 769}},      // sides round to the nearest pixel
      {{1023, 768}, {{1023, 768}, 0, 0, 1023, 767}},
      {{1, 1}, {{1, 1}, 0, 0, 1, 1}},
      {{0, 0}, {{0, 0}, 0, 0, 0, 0}},
      {{-5, 700}, {{-5, 700}, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::fitPicture(c.drawable, kPicture), c.fit)
        << c.drawable.width << "x" << c.drawable.height;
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
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windowedSize(c.usable, kPicture), c.windowed)
        << c.usable.width << "x" << c.usable.height;
  }
}

using namespace driven_platform;

// A 1280x1024 drawable: the picture is 1280x960 at (0, 32), 1.25 drawable pixels to a picture pixel.
class FittedPointer : public DrivenPlatform {
 protected:
  void SetUp() override {
    backend.drawable = {1280, 1024};
    ASSERT_EQ(platform.openScreen(1024, 768, 32, 1, 3, 0), 0);
    deliver({message(Kind::FocusGained)});
  }
};

TEST_F(FittedPointer, DrawablePixelsBecomePicturePixelsAndTheBorderIsOutside) {
  EXPECT_EQ(platform.pictureFit(), (PictureFit{{1280, 1024}, 0, 32, 1280, 960}));
  const struct {
    int x, y;
    Mouse seen;
  } cases[] = {
      {640, 512, {512, 384, 0, 0}}, {0, 32, {0, 0, 0, 0}}, {1279, 991, {1023, 767, 0, 0}},
      {5, 40, {4, 6, 0, 0}},        {640, 31, kOutside},   {640, 992, kOutside},
      {640, 1023, kOutside},        {1280, 500, kOutside}, {-1, 500, kOutside},
  };
  for (const auto& c : cases) {
    deliver({move(c.x, c.y)});
    EXPECT_EQ(mouse(), c.seen) << c.x << "," << c.y;
  }
}

TEST_F(FittedPointer, PressesAndWheelOverTheBorderAreDroppedAndReleasesAlwaysApply) {
  deliver({move(640, 10), button(Kind::ButtonDown, 0), wheel(1)});
  deliver({move(640, 512)});
  EXPECT_EQ(mouse(), (Mouse{512, 384, 0, 0})) << "dragged in from the border: no press, no wheel step";

  deliver({button(Kind::ButtonDown, 0)});
  EXPECT_EQ(mouse().buttons, 1);
  deliver({move(640, 1000), button(Kind::ButtonUp, 0)});
  deliver({move(640, 512)});
  EXPECT_EQ(mouse().buttons, 0) << "released over the border";
}

TEST_F(FittedPointer, AResizeMovesThePictureUnderAPointerThatStaysPut) {
  deliver({move(640, 20)});
  EXPECT_EQ(mouse(), kOutside);
  backend.drawable = {1280, 900};  // a window manager sizes the window: picture 1200x900 at (40, 0)
  deliver({});
  EXPECT_EQ(platform.pictureFit(), (PictureFit{{1280, 900}, 40, 0, 1200, 900}));
  EXPECT_EQ(mouse(), (Mouse{512, 17, 0, 0})) << "the pointer did not move, the picture did";

  // Moves that came with the resize are read against the new fit.
  backend.drawable = {1024, 768};
  deliver({move(1000, 700)});
  EXPECT_EQ(mouse(), (Mouse{1000, 700, 0, 0}));

  // A pointer that has left the window stays out however the window changes.
  deliver({{Kind::PointerLeave}});
  backend.drawable = {1280, 1024};
  deliver({});
  EXPECT_EQ(mouse(), kOutside);
}

}  // namespace
