// The fatal line on standard error and, where there is a display, in SDL's message box.
#include <SDL.h>

#include <cstdio>

#include "platform_sdl/fatal_message.h"

namespace platform {

void showFatalMessage(const std::string& line, bool onDisplay) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // The box needs no OpenGL and no started video, so it shows where the game's window could not.
  if (onDisplay) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "cimerpar", line.c_str(), nullptr);
}

}  // namespace platform
