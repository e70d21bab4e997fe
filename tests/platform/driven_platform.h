// A platform on the headless backend, fed messages a frame at a time, and its mouse read as one value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "platform/platform.h"
#include "test_input/driven_window.h"

namespace driven_platform {

using namespace test_input;

using Mouse = platform::MouseReading;
inline constexpr Mouse kOutside{-1, -1, -1, -1};

class DrivenPlatform : public ::testing::Test, protected DrivenWindow {
 protected:
  // Delivers the messages through the next frame, as the real window would.
  void deliver(std::initializer_list<InputEvent> events) {
    queue(events);
    platform.flipFrame();
  }
  Mouse mouse() const { return platform.readMouse(); }
};

}  // namespace driven_platform

namespace platform {

inline void PrintTo(const MouseReading& m, std::ostream* os) {
  *os << m.x << "," << m.y << " w" << m.wheel << " b" << m.buttons;
}

}  // namespace platform
