// The platform services the game calls: window, input, clock and the frame's gathering and presenting, with
// random numbers and software images handed through. The loop that runs the frames is the program's
// (platform_sdl/program_loop.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen_status.h"

namespace platform {

// openScreen's flags.
inline constexpr int kFullScreen = 1;
inline constexpr int kOpenGL = 2;

// The mouse as readMouse gives it: every field -1 while the pointer is off the picture or the window has no
// focus, since the click rule tests x from 1 to 1023.
struct MouseReading {
  int x = -1;  // picture pixels
  int y = -1;
  int wheel = -1;
  int buttons = -1;
  bool operator==(const MouseReading&) const = default;
};

class Platform {
 public:
  explicit Platform(Backend& backend);
  // Closes the window if it is open.
  ~Platform();

  int openScreen(int width, int height, int depth, int pages, int flags, int refreshRate);
  MouseReading readMouse() const;
  bool keyDown(int scancode) const;
  double clockSeconds();
  // How long the page was hidden since the last call: a browser gives a hidden page no frames. Always 0 on
  // the desktop, where a minimised window still runs its frames.
  double takeHiddenSeconds() { return backend_.takeHiddenSeconds(); }
  // Seeds the random numbers from the clock.
  void seedRandom() { random_.seed(backend_.clockSeconds()); }
  double randomUnit() { return random_.unit(); }
  // No image until the window is open; without one, drawing finds no image and does nothing.
  ImageHandle createImage(int width, int height) { return windowOpen_ ? images_.create(width, height) : 0; }
  void fillBox(ImageHandle image, float x1, float y1, float x2, float y2, std::uint32_t colour) {
    images_.fillBox(image, x1, y1, x2, y2, colour);
  }
  void drawText(ImageHandle image, float x, float y, std::string_view text) {
    images_.drawText(image, x, y, text);
  }
  // presentFrame, then gatherInput: for loops that draw without the game's frame (tests, benchmarks).
  void flipFrame();
  // Swaps, and waits a little if the window is hidden.
  void presentFrame();
  // The head of a frame: gathers the messages, samples the keys if the window has focus, then applies the
  // messages. Before the first frame is presented it gathers nothing: the first frame reads the state before
  // any message.
  void gatherInput();
  // The navigation presses the last gathering brought, in order; only those made while the window had focus.
  const std::vector<NavPress>& navPresses() const { return navPresses_; }

  // The game's own events in words, for a screen reader; the rules never read them back.
  void announce(std::string_view text) {
    if (windowOpen_) backend_.announce(text);
  }
  // Told every frame; passed on only when it changed.
  void showPlay(const PlaySummary& summary) {
    if (!windowOpen_ || summary == shownPlay_) return;
    shownPlay_ = summary;
    backend_.showPlay(summary);
  }

  // openScreen's last status; kNoWindow before it is called.
  int screenStatus() const { return screenStatus_; }
  // Where the picture of openScreen's size shows in the drawable, as of the last gathering.
  const geometry::PictureFit& pictureFit() const { return fit_; }

  const std::uint32_t* imagePixels(ImageHandle image) const { return images_.pixels(image); }
  int imageWidth(ImageHandle image) const { return images_.width(image); }
  int imageHeight(ImageHandle image) const { return images_.height(image); }
  void freeImage(ImageHandle image) { images_.free(image); }

  // How long presentFrame waits for a message while the window is hidden.
  static constexpr int kHiddenWaitMilliseconds = 50;

  // The kept state, for the backends' tests and headless scripts.
  InputState& input() { return input_; }
  // Test seam: replaces the generator's draws with scripted values in [0, 1).
  void setRandomSource(std::function<double()> source) { random_.setSource(std::move(source)); }

 private:
  // Works the fit out from the drawable's size now, and places the pointer again if it moved.
  void refit();
  // A message waiting to apply. A press is judged against the border once, where it happened, and keeps
  // that verdict while it waits.
  struct PendingMessage {
    InputEvent event;
    bool judged = false;
    bool pressCounts = false;
  };
  Backend& backend_;
  bool windowOpen_ = false;
  bool presented_ = false;
  int screenStatus_ = kNoWindow;
  geometry::PictureFit fit_;
  InputState input_;
  std::vector<InputEvent> arrived_;
  std::vector<PendingMessage> pending_;
  std::vector<PendingMessage> heldBack_;  // button messages that wait one frame
  std::vector<NavPress> navPresses_;
  Random random_;
  Images images_;
  PlaySummary shownPlay_;
};

}  // namespace platform
