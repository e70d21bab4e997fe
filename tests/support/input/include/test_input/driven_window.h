// A platform on the headless backend, fed window messages as the system would deliver them.
#pragma once

#include <initializer_list>

#include "platform/platform.h"
#include "test_input/headless_backend.h"

namespace test_input {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

inline InputEvent move(int x, int y) { return {Kind::PointerMove, x, y}; }
inline InputEvent button(Kind kind, int bit) { return {kind, 0, 0, bit}; }
inline InputEvent wheel(int step) { return {Kind::Wheel, 0, 0, 0, step}; }
inline InputEvent message(Kind kind) { return {kind}; }
inline InputEvent navPress(platform::NavKey key, bool repeat = false) {
  InputEvent press{Kind::NavPress};
  press.nav = {key, repeat};
  return press;
}

class DrivenWindow {
 public:
  // Delivered, in order, by the next flip.
  void queue(std::initializer_list<InputEvent> events) {
    backend.queued.insert(backend.queued.end(), events);
  }

  HeadlessBackend backend;
  platform::Platform platform{backend};
};

}  // namespace test_input
