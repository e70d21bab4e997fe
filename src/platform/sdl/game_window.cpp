// Opening and closing the game's window: SDL's video, the window, its OpenGL context, cursor and icon.
#include "platform_sdl/game_window.h"

#include <SDL.h>

#include <cstring>

namespace platform {

namespace {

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

}  // namespace

int openGameWindow(GameWindow& game, const std::string& title, PixelSize picture, bool fullScreen,
                   bool openGL, const picture::Picture& icon) {
  if (!game.videoStarted) {
    // Without SDL's handlers Ctrl+C and SIGTERM end the process as usual, since quit events are ignored.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef _WIN32
    // One SDL coordinate is one pixel, and the drawable has the screen's own pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoDisplay;
    game.videoStarted = true;
  }
  if (!showsOnADisplay()) {
    closeGameWindow(game);
    return kNoDisplay;
  }
  if (openGL) requestGlContext();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (openGL ? SDL_WINDOW_OPENGL : 0);
  PixelSize size = picture;
  SDL_Rect display{};
  if (fullScreen && SDL_GetDisplayBounds(0, &display) == 0) {
    // Full screen at the display's own mode: nothing that ends the game can leave the desktop switched. The
    // window is made as large as the display, since with no window manager nobody else makes it so.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    size = {display.w, display.h};
  }
  game.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, flags);
  if (game.window == nullptr) {
    closeGameWindow(game);
    return kNoWindow;
  }
  SDL_Rect usable;
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    // What the window becomes on leaving full screen; a full-screen window only keeps it.
    const PixelSize windowed = windowedSize({usable.w, usable.h}, picture);
    SDL_SetWindowSize(game.window, windowed.width, windowed.height);
  }
  if (openGL) {
    game.glContext = SDL_GL_CreateContext(game.window);
    if (game.glContext == nullptr || SDL_GL_MakeCurrent(game.window, game.glContext) != 0) {
      closeGameWindow(game);
      return kNoGlContext;
    }
    SDL_GL_SetSwapInterval(0);  // refused on software GLX, where nothing waits anyway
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
