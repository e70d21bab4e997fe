// The Platform services that pass through to the backend: window, presenting, input and clock.
#include "platform/platform.h"

namespace platform {

std::string_view screenFailureText(int status) {
  switch (status) {
    case kScreenOpen:
      return {};
    case kNoDisplay:
      return "there is no display to open the game's window on";
    case kNoGlContext:
      return "the game's window got no OpenGL context it can draw with";
    default:
      return "the game's window could not be opened";
  }
}

Platform::Platform(Backend& backend) : backend_(backend) {}

Platform::~Platform() {
  if (windowOpen_) backend_.closeWindow();
}

int Platform::openScreen(int width, int height, int /*depth*/, int /*pages*/, int flags,
                         int /*refreshRate*/) {
  screenStatus_ = backend_.openWindow(width, height, (flags & kFullScreen) != 0, (flags & kOpenGL) != 0);
  windowOpen_ = screenStatus_ == kScreenOpen;
  fit_ = {{}, {width, height}, {}};  // nothing shows until the window's drawable is known
  if (windowOpen_) refit();
  return screenStatus_;
}

MouseReading Platform::readMouse() const {
  if (!input_.focus || !input_.inside) return {};
  return {input_.x, input_.y, input_.wheel, input_.buttons};
}

bool Platform::keyDown(int scancode) const {
  if (!windowOpen_ || scancode < 0 || scancode >= kKeyCount) return false;
  return input_.keys[static_cast<std::size_t>(scancode)];
}

double Platform::clockSeconds() { return backend_.clockSeconds(); }

void Platform::refit() {
  const geometry::PictureFit fit = geometry::fitPicture(backend_.drawableSize(), fit_.picture);
  if (fit == fit_) return;
  fit_ = fit;
  // The pointer has not moved, but the picture has moved under it.
  if (input_.inWindow) {
    applyInputEvent(input_, {InputEvent::Kind::PointerMove, input_.drawableX, input_.drawableY}, fit_);
  }
}

void Platform::flipFrame() {
  presentFrame();
  gatherInput();
}

void Platform::presentFrame() {
  backend_.swapBuffers();
  presented_ = true;
  // A game nobody sees must not burn the processor; the clock counts on, and messages end the wait.
  if (backend_.windowHidden()) backend_.waitForMessages(kHiddenWaitMilliseconds);
}

void Platform::gatherInput() {
  if (!presented_) return;
  backend_.pumpEvents();
  // The keys are sampled before this frame's messages apply: after focus comes back, every key reads up
  // until the next flip samples the keyboard.
  if (input_.focus) backend_.sampleKeys(input_.keys);
  // Button messages held back last frame come first, in their order.
  pending_.swap(heldBack_);
  heldBack_.clear();
  arrived_.clear();
  backend_.pollEvents(arrived_);
  for (const InputEvent& event : arrived_) pending_.push_back({event});
  // The window may have changed size with these messages: they are read against the fit it has now.
  refit();
  navPresses_.clear();
  int changedThisFrame = 0;
  int deferredButtons = 0;
  for (PendingMessage& message : pending_) {
    const InputEvent& event = message.event;
    if (event.kind == InputEvent::Kind::NavPress) {
      if (input_.focus) navPresses_.push_back(event.nav);
      continue;
    }
    if (event.kind == InputEvent::Kind::ButtonDown && !message.judged) {
      message.judged = true;
      message.pressCounts = pressCounts(input_);
    }
    const bool isButton =
        event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp;
    const int bit = isButton && event.button >= 0 && event.button < 5 ? 1 << event.button : 0;
    // A button changes at most once a frame, so a click quicker than a frame is still seen down:
    // its release, and what follows for that button, wait for the next frames.
    if ((bit & (changedThisFrame | deferredButtons)) != 0) {
      deferredButtons |= bit;
      heldBack_.push_back(message);
      continue;
    }
    changedThisFrame |= bit;
    if (event.kind == InputEvent::Kind::FocusGained || event.kind == InputEvent::Kind::FocusLost) {
      heldBack_.clear();  // a focus change releases every button anyway
      deferredButtons = 0;
      changedThisFrame = 0;
    }
    if (event.kind == InputEvent::Kind::ButtonDown) {
      if (message.pressCounts) holdButton(input_, event.button);
    } else {
      applyInputEvent(input_, event, fit_);
    }
  }
  pending_.clear();
}

}  // namespace platform
