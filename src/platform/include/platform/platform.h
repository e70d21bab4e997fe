// Window, input, clock, random and software-image services the game uses; the OS side sits behind Backend.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "platform/picture_fit.h"

namespace platform {

inline constexpr int kKeyCount = 128;

// Scancodes (set 1) of the keys the game reads.
inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyI = 23;
inline constexpr int kKeyK = 37;
inline constexpr int kKeyV = 47;
inline constexpr int kKeyN = 49;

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
  enum class Kind { PointerMove, PointerLeave, ButtonDown, ButtonUp, Wheel, FocusGained, FocusLost };
  Kind kind = Kind::PointerMove;
  int x = 0;  // PointerMove: drawable pixels
  int y = 0;
  int button = 0;  // ButtonDown/Up: bit index
  int wheel = 0;   // Wheel: +1 forward (away from the user), -1 back
};

// openScreen's status: 0 when the window is open, else why it is not.
inline constexpr int kScreenOpen = 0;
inline constexpr int kNoDisplay = 1;    // no display to show a window on
inline constexpr int kNoWindow = 2;     // the display refused the window
inline constexpr int kNoGlContext = 3;  // the window got no OpenGL 3.3 core context

// One line for the player saying why the window is not open; empty for kScreenOpen.
std::string_view screenFailureText(int status);

// What endProgram throws: main catches it and returns the status once the run has unwound, which tears
// down the renderer before the window. Not a std::exception, so no handler for ordinary errors stops it.
struct ProgramEnd {
  int status = 0;
};

// Applies one message to the kept state, by the window's rules; pointer positions go through the fit into
// the picture's pixels.
void applyInputEvent(InputState& state, const InputEvent& event, const PictureFit& fit, PixelSize picture);

// The OS side: window, GL context, messages and clock.
class Backend {
 public:
  virtual ~Backend() = default;
  // kScreenOpen when the window is open, else why not (see kNoDisplay and the rest).
  virtual int openWindow(int width, int height, bool fullScreen, bool openGL) = 0;
  virtual void swapBuffers() = 0;
  // The drawable's size in pixels now; it may differ from the window's size in its units (HiDPI).
  virtual PixelSize drawableSize() = 0;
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
  virtual void closeWindow() = 0;
};

// A software image of 0xAARRGGBB words; handle 0 is none.
using ImageHandle = std::uint32_t;

class Platform {
 public:
  explicit Platform(Backend& backend);
  // Closes the window if it is open.
  ~Platform();

  int openScreen(int width, int height, int depth, int pages, int flags, int refreshRate);
  int readMouse(int& x, int& y, int& wheel, int& buttons) const;
  int keyDown(int scancode) const;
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
  Backend& backend_;
  bool windowOpen_ = false;
  int screenStatus_ = kNoWindow;
  PixelSize picture_;
  PictureFit fit_;
  InputState input_;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> heldBack_;  // button messages that wait one frame
  std::mt19937 generator_;
  std::function<double()> scriptedRandom_;
  std::vector<std::unique_ptr<ImageSlot>> images_;
};

// The 8x8 code page 437 font: 8 bytes a glyph, top row first, least significant bit leftmost.
extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;

}  // namespace platform
