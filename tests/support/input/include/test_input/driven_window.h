// A platform on the headless backend, fed window messages as the system would deliver them.
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace test_input {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

inline InputEvent move(int x, int y) { return {Kind::PointerMove, x, y}; }
inline InputEvent button(Kind kind, int bit) { return {kind, 0, 0, bit}; }
inline InputEvent wheel(int step) { return {Kind::Wheel, 0, 0, 0, step}; }
inline InputEvent message(Kind kind) { return {kind}; }

// The headless backend, which can hold whoever flips at the moment the system's messages are gathered: a
// test's input then arrives where a player's does, between one frame's swap and the next frame.
class HoldingBackend : public platform::HeadlessBackend {
 public:
  std::function<void()> atPump;  // empty: nothing waits
  void pumpEvents() override {
    if (atPump) atPump();
  }
};

class DrivenWindow {
 public:
  // Delivered, in order, by the next flip.
  void queue(std::initializer_list<InputEvent> events) {
    backend.queued.insert(backend.queued.end(), events);
  }

  HoldingBackend backend;
  platform::Platform platform{backend};
};

}  // namespace test_input
