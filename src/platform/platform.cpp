// The Platform services that pass through to the backend: window, frame flip, input reads, clock and random.
#include "platform/platform.h"

#include <cmath>
#include <cstdlib>

#include "platform/image_slot.h"

namespace platform {

Platform::Platform(Backend& backend) : backend_(backend) {}
Platform::~Platform() = default;

int Platform::openScreen(int width, int height, int /*depth*/, int /*pages*/, int flags, int /*refreshRate*/) {
  const int result = backend_.openWindow(width, height, (flags & 1) != 0, (flags & 2) != 0);
  windowOpen_ = result == 0;
  return result;
}

int Platform::readMouse(int& x, int& y, int& wheel, int& buttons) const {
  if (!input_.focus || !input_.inside) {
    x = y = wheel = buttons = -1;
    return 0;
  }
  x = input_.x;
  y = input_.y;
  wheel = input_.wheel;
  buttons = input_.buttons;
  return 0;
}

int Platform::keyDown(int scancode) const {
  if (!windowOpen_ || scancode < 0 || scancode >= kKeyCount) return 0;
  return input_.keys[static_cast<std::size_t>(scancode)] ? -1 : 0;
}

double Platform::clockSeconds() { return backend_.clockSeconds(); }

void Platform::seedRandom() {
  // The clock in microseconds, folded into 32 bits: the low bits differ from run to run.
  const double micros = std::fabs(backend_.clockSeconds() * 1e6);
  const double folded = std::isfinite(micros) ? std::fmod(std::floor(micros), 4294967296.0) : 0.0;
  generator_.seed(static_cast<std::uint32_t>(folded));
}

double Platform::randomUnit() {
  if (scriptedRandom_) return scriptedRandom_();
  return static_cast<double>(generator_()) / 4294967296.0;
}

void Platform::flipFrame() {
  backend_.swapBuffers();
  pending_.clear();
  backend_.pollEvents(pending_);
  for (const InputEvent& event : pending_) applyInputEvent(input_, event);
  if (input_.focus) backend_.sampleKeys(input_.keys);
}

void Platform::endProgram(int status) {
  backend_.closeWindow();
  std::exit(status);
}

}  // namespace platform
