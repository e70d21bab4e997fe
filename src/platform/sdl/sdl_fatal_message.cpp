// The fatal line on standard error and, where there is a display, in SDL's message box.
#include <SDL.h>

#include <cstdio>

#include "platform_sdl/fatal_message.h"

namespace platform {

namespace {

// The line broken at spaces into lines of at most `width` characters where it can be: the box does not
// wrap, and one long line would reach past the screen.
std::string wrapped(const std::string& line, std::size_t width) {
  std::string text;
  std::size_t column = 0;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::size_t length = end - start;
    if (column > 0 && column + 1 + length > width) {
      text += '\n';
      column = 0;
    } else if (column > 0) {
      text += ' ';
      ++column;
    }
    text.append(line, start, length);
    column += length;
    start = end + 1;
  }
  return text;
}

}  // namespace

void showFatalMessage(const std::string& line, bool onDisplay) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // The box needs no OpenGL and no started video, so it shows where the game's window could not. Windows
  // always has its desktop to show it on, whatever video driver SDL was given.
#ifdef _WIN32
  onDisplay = true;
#endif
  if (onDisplay) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "cimerpar", wrapped(line, 72).c_str(), nullptr);
  }
}

}  // namespace platform
