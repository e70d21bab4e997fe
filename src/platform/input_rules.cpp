// How one window message changes the kept mouse and key state.
#include "platform/input.h"

namespace platform {

namespace {

constexpr int kButtonBits = 5;

// The pointer's place in the picture's pixels, from its place in the drawable. Over the black border
// around the picture it is outside, as if it had left the window.
void placePointer(InputState& state, const geometry::PictureFit& fit) {
  const auto seen = fit.pictureAt(state.drawableX, state.drawableY);
  state.inside = state.inWindow && seen.has_value();
  if (!state.inside) return;
  state.x = seen->x;
  state.y = seen->y;
}

// Over the black border: in the window, outside the picture.
bool overBorder(const InputState& state) { return state.inWindow && !state.inside; }

}  // namespace

bool pressCounts(const InputState& state) { return !overBorder(state); }

void holdButton(InputState& state, int button) {
  if (button >= 0 && button < kButtonBits) state.buttons |= 1 << button;
}

void applyInputEvent(InputState& state, const InputEvent& event, const geometry::PictureFit& fit) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerMove:
      state.drawableX = event.x;
      state.drawableY = event.y;
      state.inWindow = true;
      placePointer(state, fit);
      break;
    case Kind::PointerLeave:
      // Stays outside until the next move, whatever the last coordinates were.
      state.inWindow = false;
      state.inside = false;
      break;
    case Kind::ButtonDown:
      // A press over the border is dropped and a release always applies, so dragging in from the border never
      // makes a click.
      if (pressCounts(state)) holdButton(state, event.button);
      break;
    case Kind::ButtonUp:
      if (event.button >= 0 && event.button < kButtonBits) state.buttons &= ~(1 << event.button);
      break;
    case Kind::Wheel:
      if (!overBorder(state)) state.wheel += event.wheel > 0 ? 1 : -1;
      break;
    case Kind::FocusGained:
    case Kind::FocusLost:
      // Releases that happen while another window has focus never arrive, so nothing held survives.
      state.focus = event.kind == Kind::FocusGained;
      state.keys.fill(false);
      state.buttons = 0;
      break;
    case Kind::NavPress:  // a press, not a state: the frame flip hands it on as it comes
      break;
  }
}

}  // namespace platform
