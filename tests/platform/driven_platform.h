// A platform on the headless backend, fed messages a frame at a time, and its mouse read as one value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace driven_platform {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

inline InputEvent move(int x, int y) { return {Kind::PointerMove, x, y}; }
inline InputEvent button(Kind kind, int bit) { return {kind, 0, 0, bit}; }
inline InputEvent wheel(int step) { return {Kind::Wheel, 0, 0, 0, step}; }
inline InputEvent message(Kind kind) { return {kind}; }

using Mouse = platform::MouseReading;
inline constexpr Mouse kOutside{-1, -1, -1, -1};

class DrivenPlatform : public ::testing::Test {
 protected:
  // Delivers the messages through the next frame, as the real window would.
  void deliver(std::initializer_list<InputEvent> events) {
    backend.queued.insert(backend.queued.end(), events);
    platform.flipFrame();
  }
  Mouse mouse() const { return platform.readMouse(); }

  platform::HeadlessBackend backend;
  platform::Platform platform{backend};
};

}  // namespace driven_platform

namespace platform {

inline void PrintTo(const MouseReading& m, std::ostream* os) {
  *os << m.x << "," << m.y << " w" << m.wheel << " b" << m.buttons;
}

}  // namespace platform
