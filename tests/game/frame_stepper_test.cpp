// The thread the headless game's frames run on: a failing frame fails the test, and held frames unwind.
#include "test_game/frame_stepper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FrameStepper, HandsWhatTheFramesThrowToTheTestAtEveryLaterStep) {
  FrameStepper stepper;
  int frames = 0;
  stepper.begin([&] {
    for (;;) {
      if (++frames == 3) throw std::runtime_error("a wrong handle");
      stepper.hold();
    }
  });
  EXPECT_EQ(frames, 1);
  stepper.step();
  EXPECT_EQ(frames, 2);
  EXPECT_THROW(stepper.step(), std::runtime_error);
  EXPECT_THROW(stepper.step(), std::runtime_error) << "the frames stay ended";
  EXPECT_EQ(frames, 3);
}

TEST(FrameStepper, HeldFramesUnwindWhenTheStepperGoes) {
  bool unwound = false;
  {
    struct Unwinding {
      bool& flag;
      ~Unwinding() { flag = true; }
    };
    FrameStepper stepper;
    stepper.begin([&] {
      const Unwinding guard{unwound};
      for (;;) stepper.hold();
    });
    stepper.step();
    EXPECT_FALSE(unwound);
  }
  EXPECT_TRUE(unwound);
}

}  // namespace
