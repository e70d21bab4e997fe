// The SDL2 backend: window and OpenGL context, translated messages, keyboard table and clock.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <cstring>

#include "sdl_keymap.h"

namespace platform {

namespace {

class SdlBackend final : public Backend {
 public:
  SdlBackend(std::string title, DecodedPicture icon) : title_(std::move(title)), icon_(std::move(icon)) {}
  ~SdlBackend() override { closeWindow(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int openWindow(int width, int height, bool fullScreen, bool openGL) override;
  void swapBuffers() override {
    if (context_ != nullptr) SDL_GL_SwapWindow(window_);
  }
  PixelSize drawableSize() override { return drawablePixels(); }
  bool windowHidden() override {
    return window_ != nullptr &&
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  }
  // A null event leaves the message queued for pumpEvents and pollEvents.
  void waitForMessages(int milliseconds) override { SDL_WaitEventTimeout(nullptr, milliseconds); }
  void pumpEvents() override { SDL_PumpEvents(); }
  void pollEvents(std::vector<InputEvent>& out) override;
  void sampleKeys(std::array<bool, kKeyCount>& keys) override;
  double clockSeconds() override;
  void closeWindow() override;

 private:
  void translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) const;
  // The pointer's place now, as a move.
  InputEvent pointerNow() const;
  // A move to (x, y) in window units, which the pointer reports, turned into drawable pixels.
  InputEvent pointerMove(int x, int y) const;
  PixelSize drawablePixels() const;
  void setIcon();

  std::string title_;
  DecodedPicture icon_;
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  Uint64 frequency_ = 0;
  // The key table follows the keyboard layout; it is made again only when the layout changes.
  std::array<int, kKeyCount> keyMap_{};
  bool keyMapStale_ = true;
};

// With no display SDL falls back to drivers that show nothing, and the game would run unseen. Asked of
// the driver that started, not of the environment: a console with KMSDRM has no DISPLAY but shows the game.
bool showsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void requestGlContext() {
#ifdef CIMERPAR_GL_CHECKS
  // A debug context, so the renderer's checks get the driver's messages as errors happen.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

void SdlBackend::translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) const {
  switch (event.event) {
    case SDL_WINDOWEVENT_ENTER:
      out.push_back(pointerNow());
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Window units may now stand for other drawable pixels: the pointer is placed again from where it is.
      if (SDL_GetMouseFocus() == window_) out.push_back(pointerNow());
      break;
    case SDL_WINDOWEVENT_LEAVE:
      out.push_back({InputEvent::Kind::PointerLeave});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:  // a restored window has focus only once it is active again
      out.push_back({InputEvent::Kind::FocusGained});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      out.push_back({InputEvent::Kind::FocusLost});
      break;
    default:  // close requests included: the game decides itself when to end
      break;
  }
}

InputEvent SdlBackend::pointerNow() const {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return pointerMove(x, y);
}

InputEvent SdlBackend::pointerMove(int x, int y) const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const PixelSize drawable = drawablePixels();
  InputEvent move{InputEvent::Kind::PointerMove, x, y};
  if (windowWidth > 0 && windowHeight > 0) {
    move.x = static_cast<int>(static_cast<long long>(x) * drawable.width / windowWidth);
    move.y = static_cast<int>(static_cast<long long>(y) * drawable.height / windowHeight);
  }
  return move;
}

PixelSize SdlBackend::drawablePixels() const {
  PixelSize size;
  if (window_ == nullptr) return size;
  if (context_ != nullptr) {
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  } else {
    SDL_GetWindowSize(window_, &size.width, &size.height);
  }
  return size;
}

void SdlBackend::setIcon() {
  if (icon_.pixels.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon_.pixels.data(), icon_.width, icon_.height,
                                                            32, icon_.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);  // SDL has none on native Wayland: the desktop entry gives it there
  SDL_FreeSurface(surface);
}

int SdlBackend::openWindow(int width, int height, bool fullScreen, bool openGL) {
  if (!started_) {
    // Without SDL's handlers Ctrl+C and SIGTERM end the process as usual, since quit events are ignored.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef _WIN32
    // One SDL coordinate is one pixel, and the drawable has the screen's own pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoDisplay;
    started_ = true;
  }
  if (!showsOnADisplay()) {
    closeWindow();
    return kNoDisplay;
  }
  if (openGL) requestGlContext();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (openGL ? SDL_WINDOW_OPENGL : 0);
  PixelSize size{width, height};
  SDL_Rect display{};
  if (fullScreen && SDL_GetDisplayBounds(0, &display) == 0) {
    // Full screen at the display's own mode: nothing that ends the game can leave the desktop switched. The
    // window is made as large as the display, since with no window manager nobody else makes it so.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    size = {display.w, display.h};
  }
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags);
  SDL_Rect usable;
  if (window_ != nullptr && (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    // What the window becomes on leaving full screen; a full-screen window only keeps it.
    const PixelSize windowed = windowedSize({usable.w, usable.h}, {width, height});
    SDL_SetWindowSize(window_, windowed.width, windowed.height);
  }
  if (window_ == nullptr) {
    closeWindow();
    return kNoWindow;
  }
  if (openGL) {
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr || SDL_GL_MakeCurrent(window_, context_) != 0) {
      closeWindow();
      return kNoGlContext;
    }
    SDL_GL_SetSwapInterval(0);  // refused on software GLX, where nothing waits anyway
  }
  setIcon();
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (arrow_ != nullptr) SDL_SetCursor(arrow_);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  return kScreenOpen;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
  // Only what pumpEvents gathered: polling would pump again, past the keyboard state already sampled.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        out.push_back(pointerMove(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (const int bit = buttonBit(event.button.button); bit >= 0) {
          const auto kind =
              event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
          out.push_back({kind, 0, 0, bit});
        }
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0) {
          const bool flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
          const bool forward = (event.wheel.y > 0) != flipped;
          out.push_back({InputEvent::Kind::Wheel, 0, 0, 0, forward ? 1 : -1});
        }
        break;
      case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, out);
        break;
      case SDL_KEYMAPCHANGED:
        keyMapStale_ = true;
        break;
      default:  // SDL_QUIT included: the window stays and the game runs on
        break;
    }
  }
}

void SdlBackend::sampleKeys(std::array<bool, kKeyCount>& keys) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (keyMapStale_) {
    keyMap_ = currentKeyMap();
    keyMapStale_ = false;
  }
  for (std::size_t code = 0; code < keys.size(); ++code) {
    const int scancode = keyMap_[code];
    keys[code] = scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
  }
}

double SdlBackend::clockSeconds() {
  if (frequency_ == 0) frequency_ = SDL_GetPerformanceFrequency();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

void SdlBackend::closeWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
  context_ = nullptr;
  window_ = nullptr;
  arrow_ = nullptr;
  keyMapStale_ = true;
  if (started_) SDL_Quit();
  started_ = false;
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const std::string& title, DecodedPicture icon) {
  return std::make_unique<SdlBackend>(title, std::move(icon));
}

std::string executableDirectory() {
  char* path = SDL_GetBasePath();
  if (path == nullptr) return {};
  std::string directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace platform
