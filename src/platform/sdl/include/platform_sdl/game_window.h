// Opening the game's window as the game opens it: for the backend, and for the floors it is measured against.
#pragma once

#include <string>

#include "geometry/picture_fit.h"
#include "picture/picture.h"
#include "platform/screen_status.h"
#include "platform_sdl/gl_paths.h"

struct SDL_Window;
struct SDL_Cursor;

namespace platform {

struct GameWindow {
  SDL_Window* window = nullptr;
  void* glContext = nullptr;  // an SDL_GLContext; none without OpenGL
  SDL_Cursor* arrow = nullptr;
  bool videoStarted = false;
  std::string failure;  // what was asked and what the system answered, when opening failed
};

// Starts SDL's video if `window` has not yet, and opens the window: full screen at the display's own mode
// where asked (else `picture`'s size, centred), with a HiDPI drawable, where asked an OpenGL context with
// 8-bit channels and a 16-bit depth buffer (the first of `gl`'s paths that it takes), the arrow cursor and
// `icon` (none when empty), shown and raised. Gives kScreenOpen, or why not with everything closed again and
// the window's failure saying what was asked and answered.
int openGameWindow(GameWindow& window, const std::string& title, geometry::PixelSize picture, bool fullScreen,
                   bool openGL, const picture::Picture& icon, const GlChoice& gl);

// Closes what is open and stops SDL's video.
void closeGameWindow(GameWindow& window);

}  // namespace platform
