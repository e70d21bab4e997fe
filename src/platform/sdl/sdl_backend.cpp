// The SDL2 backend: window and OpenGL context, translated messages, keyboard table and clock; in a browser,
// the page around the canvas too.
#include "platform_sdl/sdl_backend.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <utility>

#include "platform_sdl/game_window.h"
#include "sdl_keymap.h"
#include "sdl_nav_keys.h"
#include "web_page.h"

namespace platform {

namespace {

class SdlBackend final : public Backend {
 public:
  SdlBackend(std::string title, picture::Picture icon, GlChoice gl, KeyMapSource keyMap)
      : title_(std::move(title)), icon_(std::move(icon)), gl_(std::move(gl)), makeKeyMap_(std::move(keyMap)) {
#ifdef __EMSCRIPTEN__
    emscripten_set_visibilitychange_callback(this, false, visibilityChanged);
#endif
  }
  ~SdlBackend() override {
    closeWindow();
#ifdef __EMSCRIPTEN__
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
#endif
  }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int openWindow(int width, int height, bool fullScreen, bool openGL) override;
  std::string openFailure() const override { return game_.failure; }
  void swapBuffers() override {
    if (game_.glContext != nullptr) SDL_GL_SwapWindow(game_.window);
  }
  geometry::PixelSize drawableSize() override { return drawablePixels(); }
  bool windowHidden() override {
    return game_.window != nullptr &&
           (SDL_GetWindowFlags(game_.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  }
#ifdef __EMSCRIPTEN__
  // Nothing may wait on a page's one thread; a browser gives a hidden page no frames at all.
  void waitForMessages(int) override {}
#else
  // A null event leaves the message queued for pumpEvents and pollEvents.
  void waitForMessages(int milliseconds) override { SDL_WaitEventTimeout(nullptr, milliseconds); }
#endif
  void pumpEvents() override {
    SDL_PumpEvents();
#ifdef __EMSCRIPTEN__
    // Keys count only while the canvas has the focus; the releases of keys held as it lost it went to the
    // page, so SDL's state lets them go itself.
    if (cimerpar_page_keys_focused() == 0) SDL_ResetKeyboard();
#endif
    // A layout switch among these messages applies to the keys sampled with them, not a frame later.
    if (SDL_HasEvent(SDL_KEYMAPCHANGED)) keyMapStale_ = true;
  }
  void pollEvents(std::vector<InputEvent>& out) override;
  void sampleKeys(std::array<bool, kKeyCount>& keys) override;
  double clockSeconds() override;
#ifdef __EMSCRIPTEN__
  double takeHiddenSeconds() override;
#endif
  void closeWindow() override;
#ifdef __EMSCRIPTEN__
  void announce(std::string_view text) override {
    cimerpar_page_announce(text.data(), static_cast<int>(text.size()));
  }
  void showPlay(const PlaySummary& summary) override {
    cimerpar_page_show_play(summary.inGame, summary.cardsOnTable, summary.questionShown, summary.tries,
                            summary.seconds);
  }
#endif

 private:
  void translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) const;
  // The pointer's place now, as a move.
  InputEvent pointerNow() const;
  // A move to (x, y) in window units, which the pointer reports, turned into drawable pixels.
  InputEvent pointerMove(int x, int y) const;
  geometry::PixelSize drawablePixels() const;

  std::string title_;
  picture::Picture icon_;
  GlChoice gl_;
  GameWindow game_;
  Uint64 frequency_ = 0;
  // The key table follows the keyboard layout; it is made again only when the layout changes.
  KeyMapSource makeKeyMap_;
  std::array<int, kKeyCount> keyMap_{};
  bool keyMapStale_ = true;
#ifdef __EMSCRIPTEN__
  // Told by the page as it happens, not at the next frame: a hidden page has none.
  static EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* backend);
  double hiddenSince_ = -1.0;  // the clock when the page was hidden; -1 while it shows
  double hiddenSeconds_ = 0.0;
#endif
};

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
      if (SDL_GetMouseFocus() == game_.window) out.push_back(pointerNow());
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
  SDL_GetWindowSize(game_.window, &windowWidth, &windowHeight);
  const geometry::PixelSize drawable = drawablePixels();
  InputEvent move{InputEvent::Kind::PointerMove, x, y};
  if (windowWidth > 0 && windowHeight > 0) {
    move.x = static_cast<int>(static_cast<long long>(x) * drawable.width / windowWidth);
    move.y = static_cast<int>(static_cast<long long>(y) * drawable.height / windowHeight);
  }
  return move;
}

geometry::PixelSize SdlBackend::drawablePixels() const {
  geometry::PixelSize size;
  if (game_.window == nullptr) return size;
  if (game_.glContext != nullptr) {
    SDL_GL_GetDrawableSize(game_.window, &size.width, &size.height);
  } else {
    SDL_GetWindowSize(game_.window, &size.width, &size.height);
  }
  return size;
}

int SdlBackend::openWindow(int width, int height, bool fullScreen, bool openGL) {
  const int status = openGameWindow(game_, title_, {width, height}, fullScreen, openGL, icon_, gl_);
  keyMapStale_ = true;
  return status;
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
      case SDL_KEYDOWN:
        if (const auto key = navKeyAt(event.key.keysym.scancode)) {
          InputEvent press{InputEvent::Kind::NavPress};
          press.nav = {*key, event.key.repeat != 0};
          out.push_back(press);
        }
        break;
      case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, out);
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
    keyMap_ = makeKeyMap_ ? makeKeyMap_() : currentKeyMap();
    keyMapStale_ = false;
  }
  for (std::size_t code = 0; code < keys.size(); ++code) {
    const int scancode = keyMap_[code];
    keys[code] = scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
  }
#ifdef __EMSCRIPTEN__
  // The page's leave control is Esc for touch screens, which have none.
  if (cimerpar_page_take_escape() != 0) keys[kKeyEscape] = true;
#endif
}

double SdlBackend::clockSeconds() {
  if (frequency_ == 0) frequency_ = SDL_GetPerformanceFrequency();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

#ifdef __EMSCRIPTEN__
EM_BOOL SdlBackend::visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* backend) {
  auto& self = *static_cast<SdlBackend*>(backend);
  if (event->hidden && self.hiddenSince_ < 0) {
    self.hiddenSince_ = self.clockSeconds();
  } else if (!event->hidden && self.hiddenSince_ >= 0) {
    self.hiddenSeconds_ += self.clockSeconds() - self.hiddenSince_;
    self.hiddenSince_ = -1.0;
  }
  return EM_FALSE;  // SDL hears of it too
}

double SdlBackend::takeHiddenSeconds() {
  if (hiddenSince_ >= 0) {
    // Still hidden, yet a frame runs: its time so far counts as hidden too.
    const double now = clockSeconds();
    hiddenSeconds_ += now - hiddenSince_;
    hiddenSince_ = now;
  }
  return std::exchange(hiddenSeconds_, 0.0);
}
#endif

void SdlBackend::closeWindow() {
  closeGameWindow(game_);
  keyMapStale_ = true;
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const std::string& title, picture::Picture icon, GlChoice gl,
                                        KeyMapSource keyMap) {
  return std::make_unique<SdlBackend>(title, std::move(icon), std::move(gl), std::move(keyMap));
}

std::string executableDirectory() {
  char* path = SDL_GetBasePath();
  if (path == nullptr) return {};
  std::string directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace platform
