// The mouse and key state the window keeps, the messages that change it, and the rules by which they do.
#pragma once

#include <array>

#include "geometry/picture_fit.h"
#include "platform/keys.h"

namespace platform {

// The mouse and key state the window keeps between frames.
struct InputState {
  int x = 0;  // picture pixels
  int y = 0;
  int wheel = 0;
  int buttons = 0;      // bit 0 left, 1 right, 2 middle, 3 and 4 the extra buttons
  bool inside = false;  // over the picture: the black border around it counts as outside the window
  bool focus = false;
  std::array<bool, kKeyCount> keys{};
  // Where the pointer last was in the drawable, kept so that a new fit can place it again.
  int drawableX = 0;
  int drawableY = 0;
  bool inWindow = false;
};

// One window message, already translated from the OS.
struct InputEvent {
  enum class Kind {
    PointerMove,
    PointerLeave,
    ButtonDown,
    ButtonUp,
    Wheel,
    FocusGained,
    FocusLost,
    NavPress
  };
  Kind kind = Kind::PointerMove;
  int x = 0;  // PointerMove: drawable pixels
  int y = 0;
  int button = 0;  // ButtonDown/Up: bit index
  int wheel = 0;   // Wheel: +1 forward (away from the user), -1 back
  NavPress nav{};  // NavPress: which key, and whether the system's key repeat made it
};

// Applies one message to the kept state, by the window's rules; pointer positions go through the fit into
// the picture's pixels.
void applyInputEvent(InputState& state, const InputEvent& event, const geometry::PictureFit& fit);

// Whether a press made now counts: one over the black border around the picture is dropped.
bool pressCounts(const InputState& state);
// Holds a button down (bit index; others are ignored) whatever the pointer's place: for a press whose
// verdict was reached when it happened.
void holdButton(InputState& state, int button);

}  // namespace platform
