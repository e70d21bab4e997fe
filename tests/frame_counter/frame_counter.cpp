// Preloaded into the game by the pacing tests: counts its presented frames. After each swap it writes
// "<frames> <CLOCK_MONOTONIC ns>" over the start of the file named by CIMERPAR_FRAME_COUNT_FILE.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapWindow = void (*)(void*);

long long frames = 0;
int file = -1;

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static const auto real = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  real(window);
  if (file < 0) {
    const char* name = std::getenv("CIMERPAR_FRAME_COUNT_FILE");
    if (name == nullptr) return;
    file = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  // Padded to one length, so a shorter line never leaves the end of a longer one behind.
  const int length = std::snprintf(line, sizeof line, "%20lld %20lld\n", ++frames,
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  // A count that fails to land shows as a stale one, which the test reads as too few frames.
  if (length > 0 && pwrite(file, line, static_cast<size_t>(length), 0) != length) return;
}
