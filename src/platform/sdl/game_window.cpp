// Opening and closing the game's window: SDL's video, the window, its OpenGL context, cursor and icon.
#include "platform_sdl/game_window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// SDL_Quit clears every hint, so they are given again at each start.
bool startVideo(bool forceEgl) {
  // Without SDL's handlers Ctrl+C and SIGTERM end the process as usual, since quit events are ignored.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (forceEgl) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#ifdef CIMERPAR_TEST_HOOKS
  // The tests' stand-in for an X server that refuses the second connection: SDL then starts on another
  // driver (CIMERPAR_TEST_EGL_RESTART_DRIVER names it).
  if (const char* driver = std::getenv("CIMERPAR_TEST_EGL_RESTART_DRIVER"); forceEgl && driver != nullptr)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
#endif
  // The click that brings the window forward counts: SDL would drop it on Windows, and on X11 within
  // 10 ms of the focus change.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef __EMSCRIPTEN__
  // Keys are read from the canvas alone, so that a key on one of the page's controls stays the page's.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
#ifdef _WIN32
  // One SDL coordinate is one pixel, and the drawable has the screen's own pixels.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// With no display SDL falls back to drivers that show nothing, and the game would run unseen. Asked of
// the driver that started, not of the environment: a console with KMSDRM has no DISPLAY but shows the game.
bool showsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

#ifdef __EMSCRIPTEN__
// The page's canvas without alpha: everything is drawn opaque, and the browser then composites the canvas
// without blending it into the page. (Emscripten asks WebGL for no antialiasing and no preserved drawing
// buffer unless told; the depth is the 16 bits asked for below, or more.)
constexpr int kAlphaBits = 0;
#else
constexpr int kAlphaBits = 8;
#endif

void requestGlContext(GlPath path) {
  int flags = 0;
#ifdef CIMERPAR_GL_CHECKS
  // A debug context, so the renderer's checks get the driver's messages as errors happen.
  flags = SDL_GL_CONTEXT_DEBUG_FLAG;
#endif
  const gl::Version version = glVersionOf(path);
  int profile = 0;
  switch (glProfileOf(path)) {
    case GlProfile::Any:
      break;
    case GlProfile::Core:
      profile = SDL_GL_CONTEXT_PROFILE_CORE;
      break;
    case GlProfile::Es:
      profile = SDL_GL_CONTEXT_PROFILE_ES;
      break;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kAlphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

void setIcon(SDL_Window* window, const picture::Picture& icon) {
  if (icon.pixels.empty()) return;
  // The pixels are only read while the surface lives.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);  // SDL has none on native Wayland: the desktop entry gives it there
  SDL_FreeSurface(surface);
}

#ifdef __EMSCRIPTEN__
// In a browser the window is the page's canvas, which the page's style sizes to the whole page: resizable,
// it follows the page at the device's pixel ratio. Full screen is the page's own control, since a browser
// allows it only on a gesture (a tap asked for it too late, and a click only at the next one).
SDL_Window* createWindow(const std::string& title, geometry::PixelSize picture, bool, bool openGL) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (openGL ? SDL_WINDOW_OPENGL : 0);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width,
                          picture.height, flags);
}
#else
// Full screen at the display's own mode where asked, else `picture`'s size, centred; hidden until ready.
SDL_Window* createWindow(const std::string& title, geometry::PixelSize picture, bool fullScreen,
                         bool openGL) {
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (openGL ? SDL_WINDOW_OPENGL : 0);
  geometry::PixelSize size = picture;
  SDL_Rect display{};
  if (fullScreen && SDL_GetDisplayBounds(0, &display) == 0) {
    // Full screen at the display's own mode: nothing that ends the game can leave the desktop switched. The
    // window is made as large as the display, since with no window manager nobody else makes it so.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    size = {display.w, display.h};
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, flags);
  SDL_Rect usable;
  if (window != nullptr && (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    // What the window becomes on leaving full screen; a full-screen window only keeps it.
    const geometry::PixelSize windowed = geometry::windowedSize({usable.w, usable.h}, picture);
    SDL_SetWindowSize(window, windowed.width, windowed.height);
  }
  return window;
}
#endif

// What each try was answered, in one line: tries answered alike on the same interface share their answer,
// as "gl33, gl21 through EGL: reason".
class Answers {
 public:
  void add(const GlRequest& request, const std::string& answer) {
    if (entries_.empty() || entries_.back().answer != answer ||
        entries_.back().throughEgl != request.throughEgl) {
      entries_.push_back({{}, request.throughEgl, answer});
    }
    Entry& entry = entries_.back();
    entry.paths += std::string(entry.paths.empty() ? "" : ", ") + std::string(glPathName(request.path));
  }
  std::string line() const {
    std::string text;
    for (const Entry& entry : entries_) {
      text += (text.empty() ? "" : "; ") + entry.paths + (entry.throughEgl ? " through EGL" : "") + ": " +
              entry.answer;
    }
    return text;
  }

 private:
  struct Entry {
    std::string paths;
    bool throughEgl = false;
    std::string answer;
  };
  std::vector<Entry> entries_;
};

std::string sdlAnswer() {
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "no reason given";
}

// One try on the started video: a window with the request's context, taken only if `gl.accept` takes it.
bool tryContext(GameWindow& game, const std::string& title, geometry::PixelSize picture, bool fullScreen,
                const GlChoice& gl, const GlRequest& request, Answers& answers, bool& windowMade) {
  requestGlContext(request.path);
  SDL_ClearError();
  game.window = createWindow(title, picture, fullScreen, true);
  if (game.window == nullptr) {
    answers.add(request, sdlAnswer());
    return false;
  }
  windowMade = true;
  game.glContext = SDL_GL_CreateContext(game.window);
  std::string refusal;
  if (game.glContext == nullptr || SDL_GL_MakeCurrent(game.window, game.glContext) != 0) {
    refusal = sdlAnswer();
  } else if (gl.accept) {
    refusal = gl.accept(request);
  }
  if (refusal.empty()) return true;
  answers.add(request, refusal);
  if (game.glContext != nullptr) SDL_GL_DeleteContext(game.glContext);
  SDL_DestroyWindow(game.window);
  game.glContext = nullptr;
  game.window = nullptr;
  return false;
}

// Tries every path on the started video, then, on X11 where none worked, every path again through EGL.
int openWithContext(GameWindow& game, const std::string& title, geometry::PixelSize picture, bool fullScreen,
                    const GlChoice& gl) {
  Answers answers;
  bool windowMade = false;
  for (const bool throughEgl : {false, true}) {
    if (throughEgl) {
      if (!onX11()) break;
      // The hint counts only at SDL's start.
      closeGameWindow(game);
      // Where SDL cannot even start again there is no display for the game, as at the first start.
      if (!startVideo(true)) {
        game.failure = "started again for EGL, SDL could not start: " + sdlAnswer();
        return kNoDisplay;
      }
      game.videoStarted = true;
      // SDL may start again on another driver, one that shows nothing: the same checks as the first start.
      if (!showsOnADisplay() || !onX11()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        game.failure = std::string("started again for EGL, SDL's video driver is ") +
                       (driver != nullptr ? driver : "none") + ", not x11";
        const char* error = SDL_GetError();
        if (error != nullptr && *error != '\0') game.failure += std::string(" (") + error + ")";
        return kNoDisplay;
      }
    }
    for (const GlPath path : glPathsToTry(gl.forced)) {
      const GlRequest request{path, throughEgl};
      if (tryContext(game, title, picture, fullScreen, gl, request, answers, windowMade)) return kScreenOpen;
    }
  }
  game.failure = answers.line();
  return windowMade ? kNoGlContext : kNoWindow;
}

void setSwapInterval(const GlChoice& gl) {
  if (gl.swapInterval) {
    SDL_GL_SetSwapInterval(*gl.swapInterval);  // refused on software GLX, where nothing waits anyway
  } else if (SDL_GL_SetSwapInterval(-1) != 0) {
    SDL_GL_SetSwapInterval(1);
  }
}

}  // namespace

int openGameWindow(GameWindow& game, const std::string& title, geometry::PixelSize picture, bool fullScreen,
                   bool openGL, const picture::Picture& icon, const GlChoice& gl) {
  if (!game.videoStarted) {
    if (!startVideo(false)) {
      game.failure = sdlAnswer();
      return kNoDisplay;
    }
    game.videoStarted = true;
  }
  if (!showsOnADisplay()) {
    closeGameWindow(game);
    return kNoDisplay;
  }
  if (openGL) {
    const int status = openWithContext(game, title, picture, fullScreen, gl);
    if (status != kScreenOpen) {
      const std::string failure = game.failure;
      closeGameWindow(game);
      game.failure = failure;
      return status;
    }
    setSwapInterval(gl);
  } else {
    game.window = createWindow(title, picture, fullScreen, false);
    if (game.window == nullptr) {
      const std::string failure = sdlAnswer();
      closeGameWindow(game);
      game.failure = failure;
      return kNoWindow;
    }
  }
  setIcon(game.window, icon);
  game.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (game.arrow != nullptr) SDL_SetCursor(game.arrow);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowWindow(game.window);
  SDL_RaiseWindow(game.window);
  return kScreenOpen;
}

void closeGameWindow(GameWindow& game) {
  if (game.glContext != nullptr) SDL_GL_DeleteContext(game.glContext);
  if (game.window != nullptr) SDL_DestroyWindow(game.window);
  if (game.arrow != nullptr) SDL_FreeCursor(game.arrow);
  if (game.videoStarted) SDL_Quit();
  game = GameWindow{};
}

}  // namespace platform
