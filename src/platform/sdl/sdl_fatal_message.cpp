// The fatal line on standard error, and in SDL's message box on Windows.
#include <SDL.h>

#include <cstdio>

#include "platform_sdl/fatal_message.h"

namespace platform {

void showFatalMessage(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
#ifdef _WIN32
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "cimerpar", line.c_str(), nullptr);
#endif
}

}  // namespace platform
