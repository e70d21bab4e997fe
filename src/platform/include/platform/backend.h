// The operating system's side of the platform: window, GL context, messages, keyboard and clock.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/picture_fit.h"
#include "platform/input.h"
#include "platform/play_summary.h"
#include "platform/screen_status.h"

namespace platform {

// The OS side: window, GL context, messages and clock.
class Backend {
 public:
  virtual ~Backend() = default;
  // kScreenOpen when the window is open, else why not (see kNoDisplay and the rest).
  virtual int openWindow(int width, int height, bool fullScreen, bool openGL) = 0;
  // After a failed openWindow: what was asked and what the system answered, in one line; may be empty.
  virtual std::string openFailure() const { return {}; }
  virtual void swapBuffers() = 0;
  // The drawable's size in pixels now; it may differ from the window's size in its units (HiDPI).
  virtual geometry::PixelSize drawableSize() = 0;
  // Minimised or hidden: nobody sees what is drawn.
  virtual bool windowHidden() = 0;
  // Waits until a message arrives or `milliseconds` pass, leaving the message for pumpEvents.
  virtual void waitForMessages(int milliseconds) = 0;
  // Gathers the system's pending messages and brings the keyboard state up to date with them.
  virtual void pumpEvents() = 0;
  // The messages the last pumpEvents gathered, in order.
  virtual void pollEvents(std::vector<InputEvent>& out) = 0;
  // Current held state of each scancode's key (only asked while the window has focus).
  virtual void sampleKeys(std::array<bool, kKeyCount>& keys) = 0;
  virtual double clockSeconds() = 0;
  // The clock's seconds the page spent hidden since the last call; only a browser's page is ever hidden so.
  virtual double takeHiddenSeconds() { return 0.0; }
  virtual void closeWindow() = 0;
  // Says the words to a screen reader, where the system has one to tell; the desktop has none.
  virtual void announce(std::string_view /*text*/) {}
  // Shows the page around the picture what the game has come to; called only when it changed.
  virtual void showPlay(const PlaySummary& /*summary*/) {}
};

}  // namespace platform
