// The program, on every platform: the SDL window and OpenGL engine wired under the game, whose frames the
// platform's loop runs until K or exit.
#include <filesystem>
#include <memory>
#include <string>

#if defined(__GLIBC__)  // known once any standard header is in
#include <malloc.h>
#endif

#include "platform_sdl/program_loop.h"
#include "wired_game.h"

int main(int, [[maybe_unused]] char** argv) {
#if defined(__GLIBC__)
  // Every picture's pixels come from the heap, not from pages mapped for each: what the decoded pictures
  // leave once the renderer has them then serves the textures that follow, and the peak stays lower.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
#ifdef __EMSCRIPTEN__
  // SDL gives the page the window's title; a page's program has no file name of its own.
  const std::string title = "Címerpárosító";
#else
  // The window is titled with the program's own file name; arguments are otherwise ignored.
  const std::string title = std::filesystem::path(argv[0] ? argv[0] : "cimerpar").stem().string();
#endif
  // Whatever ends the game early is said where the player sees it, and the game ends with status 1.
  return platform::runProgram([&title] { return std::make_unique<WiredGame>(title); }, runEndOf);
}
