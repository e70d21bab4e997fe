// The SDL2 backend: window and OpenGL context, translated messages, keyboard table and clock.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <cstring>

#include "sdl_keymap.h"

namespace platform {

namespace {

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(std::string title) : title_(std::move(title)) {}
  ~SdlBackend() override { closeWindow(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int openWindow(int width, int height, bool fullScreen, bool openGL) override;
  void swapBuffers() override {
    if (context_ != nullptr) SDL_GL_SwapWindow(window_);
  }
  void pumpEvents() override { SDL_PumpEvents(); }
  void pollEvents(std::vector<InputEvent>& out) override;
  void sampleKeys(std::array<bool, kKeyCount>& keys) override;
  double clockSeconds() override;
  void closeWindow() override;

 private:
  std::string title_;
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  Uint64 frequency_ = 0;
  // The key table follows the keyboard layout; it is made again only when the layout changes.
  std::array<int, kKeyCount> keyMap_{};
  bool keyMapStale_ = true;
};

// Full screen only where the display really has that mode; the window must never be stretched.
bool displayOffers(int width, int height) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width && desktop.h == height) return true;
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  SDL_DisplayMode closest;
  return SDL_GetClosestDisplayMode(0, &wanted, &closest) != nullptr && closest.w == width &&
         closest.h == height;
}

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

void translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_ENTER: {
      InputEvent move{InputEvent::Kind::PointerMove};
      SDL_GetMouseState(&move.x, &move.y);
      out.push_back(move);
      break;
    }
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

int SdlBackend::openWindow(int width, int height, bool fullScreen, bool openGL) {
  if (!started_) {
    // Without SDL's handlers Ctrl+C and SIGTERM end the process as usual, since quit events are ignored.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoDisplay;
    started_ = true;
  }
  if (!showsOnADisplay()) {
    closeWindow();
    return kNoDisplay;
  }
  if (openGL) requestGlContext();
  Uint32 flags = SDL_WINDOW_HIDDEN | (openGL ? SDL_WINDOW_OPENGL : 0);
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (fullScreen && displayOffers(width, height)) {
    flags |= SDL_WINDOW_FULLSCREEN;
    x = y = 0;
  }
  window_ = SDL_CreateWindow(title_.c_str(), x, y, width, height, flags);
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
        out.push_back({InputEvent::Kind::PointerMove, event.motion.x, event.motion.y});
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
  // Quitting SDL puts back the display mode a full-screen window changed.
  if (started_) SDL_Quit();
  started_ = false;
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const std::string& title) {
  return std::make_unique<SdlBackend>(title);
}

std::string executableDirectory() {
  char* path = SDL_GetBasePath();
  if (path == nullptr) return {};
  std::string directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace platform
