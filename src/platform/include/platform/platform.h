// The platform services the game calls: window, input, clock, random, software images and the frame flip.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/program_end.h"
#include "platform/screen_status.h"

namespace platform {

// A software image of 0xAARRGGBB words; handle 0 is none.
using ImageHandle = std::uint32_t;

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
  void seedRandom();
  double randomUnit();
  ImageHandle createImage(int width, int height);
  // Coordinates round to the nearest pixel (halves away from zero); pixels off the image are skipped.
  void fillBox(ImageHandle image, float x1, float y1, float x2, float y2, std::uint32_t colour);
  void drawText(ImageHandle image, float x, float y, std::string_view text);
  // Swaps, waits a little if the window is hidden, gathers the messages, samples the keys if the window has
  // focus, then applies the messages.
  void flipFrame();
  // Ends the run: throws ProgramEnd with the status, so no game code runs after it.
  [[noreturn]] void endProgram(int status);

  // openScreen's last status; kNoWindow before it is called.
  int screenStatus() const { return screenStatus_; }
  // Where the picture of openScreen's size shows in the drawable, as of the last flipFrame.
  const PictureFit& pictureFit() const { return fit_; }

  // Pixel memory of an image, top row first; null for none.
  const std::uint32_t* imagePixels(ImageHandle image) const;
  int imageWidth(ImageHandle image) const;
  int imageHeight(ImageHandle image) const;
  void freeImage(ImageHandle image);

  // How long flipFrame waits for a message while the window is hidden.
  static constexpr int kHiddenWaitMilliseconds = 50;

  // The kept state, for the backends' tests and headless scripts.
  InputState& input() { return input_; }
  // Test seam: replaces the generator's draws with scripted values in [0, 1).
  void setRandomSource(std::function<double()> source) { scriptedRandom_ = std::move(source); }

 private:
  struct ImageSlot;
  ImageSlot* findImage(ImageHandle image) const;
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
  int screenStatus_ = kNoWindow;
  PixelSize picture_;
  PictureFit fit_;
  InputState input_;
  std::vector<InputEvent> arrived_;
  std::vector<PendingMessage> pending_;
  std::vector<PendingMessage> heldBack_;  // button messages that wait one frame
  std::mt19937 generator_;
  std::function<double()> scriptedRandom_;
  std::vector<std::unique_ptr<ImageSlot>> images_;
};

}  // namespace platform
