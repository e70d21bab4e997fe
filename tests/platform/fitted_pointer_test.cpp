// The pointer read through the picture's fit in a drawable of any size.
#include <gtest/gtest.h>

#include "driven_platform.h"
#include "platform/platform.h"
#include "test_input/headless_backend.h"

namespace {

using geometry::PictureFit;

constexpr geometry::PixelSize kPicture{1024, 768};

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
  EXPECT_EQ(platform.pictureFit(), (PictureFit{{1280, 1024}, kPicture, {0, 32, 1280, 960}}));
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
  EXPECT_EQ(platform.pictureFit(), (PictureFit{{1280, 900}, kPicture, {40, 0, 1200, 900}}));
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
