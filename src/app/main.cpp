// The program: the SDL window and OpenGL engine wired under the game, which runs until K or exit.
#include <exception>
#include <filesystem>
#include <string>

#if defined(__GLIBC__)  // known once any standard header is in
#include <malloc.h>
#endif

#include "platform_sdl/fatal_message.h"
#include "shell/frame_loop.h"
#include "wired_game.h"

int main(int, char** argv) {
#if defined(__GLIBC__)
  // Every picture's pixels come from the heap, not from pages mapped for each: what the decoded pictures
  // leave once the renderer has them then serves the textures that follow, and the peak stays lower.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  // The window is titled with the program's own file name; arguments are otherwise ignored.
  const std::string title = std::filesystem::path(argv[0] ? argv[0] : "cimerpar").stem().string();
  // Whatever ends the game early is said where the player sees it, and the game ends with status 1. The
  // session is gone before that: the window closes first.
  try {
    WiredGame session(title);
    runGame(session.game());
  } catch (...) {
    const RunEnd end = runEndOf(std::current_exception());
    if (!end.line.empty()) platform::showFatalMessage(end.line, end.onDisplay);
    return end.status;
  }
}
