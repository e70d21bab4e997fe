// How one window message changes the kept mouse and key state.
#include "platform/platform.h"

namespace platform {

namespace {

constexpr int kClientWidth = 1024;
constexpr int kClientHeight = 768;
constexpr int kButtonBits = 5;

bool insideClientArea(int x, int y) { return x >= 0 && x < kClientWidth && y >= 0 && y < kClientHeight; }

}  // namespace

void applyInputEvent(InputState& state, const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerMove:
      state.x = event.x;
      state.y = event.y;
      state.inside = insideClientArea(event.x, event.y);
      break;
    case Kind::PointerLeave:
      // Stays outside until the next move, whatever the last coordinates were.
      state.inside = false;
      break;
    case Kind::ButtonDown:
      if (event.button >= 0 && event.button < kButtonBits) state.buttons |= 1 << event.button;
      break;
    case Kind::ButtonUp:
      if (event.button >= 0 && event.button < kButtonBits) state.buttons &= ~(1 << event.button);
      break;
    case Kind::Wheel:
      state.wheel += event.wheel > 0 ? 1 : -1;
      break;
    case Kind::FocusGained:
    case Kind::FocusLost:
      // Releases that happen while another window has focus never arrive, so nothing held survives.
      state.focus = event.kind == Kind::FocusGained;
      state.keys.fill(false);
      state.buttons = 0;
      break;
  }
}

}  // namespace platform
