// Preloaded into a game under test or measurement: wraps SDL_GL_SwapWindow to count its frames, and to report
// its first frame and its peak memory.
//
// CIMERPAR_FRAME_COUNT_FILE: after each swap the file holds "<frames> <CLOCK_MONOTONIC ns> <frames>\n", each
// number padded to 20 characters, written over the last in one write. A reader that reads while it is written
// can get the start of one count and the end of another: the frames at both ends then differ. (A new file
// renamed over the old took 2 ms a frame on ext4, which writes the new file out before such a rename.)
//
// CIMERPAR_PROBE_REPORT_FD: after the first swap the probe writes "first <CLOCK_MONOTONIC ns> <process CPU
// ns>" to that descriptor. The measuring program may write "<n>\n" to the descriptor in
// CIMERPAR_PROBE_ORDER_FD: after n more swaps the probe writes "memory <peak KiB> <resident KiB>". With
// CIMERPAR_PROBE_FRAMES set to a file name prefix, the first frame and each frame a memory report follows are
// written as PPMs before they are shown: PREFIX-0.ppm, PREFIX-1.ppm and so on.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using SwapWindow = void (*)(void*);
using GetProcAddress = void* (*)(const char*);
using GetDrawableSize = void (*)(void*, int*, int*);
using ReadPixels = void (*)(unsigned, unsigned, int, int, unsigned, unsigned, void*);

constexpr unsigned kGlRgba = 0x1908;
constexpr unsigned kGlUnsignedByte = 0x1401;

long long swaps = 0;
long long reportAt = -1;
int framesSaved = 0;
char orderText[32] = {};
std::size_t orderLength = 0;

long long nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int descriptor(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atoi(text) : -1;
}

void say(const char* text) {
  const int fd = descriptor("CIMERPAR_PROBE_REPORT_FD");
  if (fd >= 0 && write(fd, text, std::strlen(text)) < 0) std::_Exit(3);
}

// A count that fails to land shows as a stale one, which the test reads as too few frames.
void writeCount() {
  static const char* const name = std::getenv("CIMERPAR_FRAME_COUNT_FILE");
  static const int file = name != nullptr ? open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  if (file < 0) return;
  char line[64];
  const int length =
      std::snprintf(line, sizeof line, "%20lld %20lld %20lld\n", swaps, nanoseconds(CLOCK_MONOTONIC), swaps);
  if (length > 0 && pwrite(file, line, static_cast<std::size_t>(length), 0) != length) return;
}

// A KiB figure from /proc/self/status, such as "VmHWM:".
long statusKiB(const char* key) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long value = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, key, std::strlen(key)) == 0) value = std::atol(line + std::strlen(key));
  }
  std::fclose(status);
  return value;
}

// Reads whatever orders have come, without waiting.
void readOrders() {
  const int fd = descriptor("CIMERPAR_PROBE_ORDER_FD");
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  char c = 0;
  while (read(fd, &c, 1) == 1) {
    if (c == '\n') {
      orderText[orderLength] = '\0';
      reportAt = swaps + std::atoll(orderText);
      orderLength = 0;
    } else if (orderLength + 1 < sizeof orderText) {
      orderText[orderLength++] = c;
    }
  }
}

void saveFrame(void* window, const char* path) {
  auto getProc = reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
  auto drawableSize = reinterpret_cast<GetDrawableSize>(dlsym(RTLD_NEXT, "SDL_GL_GetDrawableSize"));
  if (getProc == nullptr || drawableSize == nullptr) return;
  auto readPixels = reinterpret_cast<ReadPixels>(getProc("glReadPixels"));
  int width = 0, height = 0;
  drawableSize(window, &width, &height);
  if (readPixels == nullptr || width <= 0 || height <= 0) return;
  const auto columns = static_cast<std::size_t>(width);
  std::vector<unsigned char> rgba(columns * static_cast<std::size_t>(height) * 4);
  readPixels(0, 0, width, height, kGlRgba, kGlUnsignedByte, rgba.data());
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return;
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (int y = height - 1; y >= 0; --y) {  // GL's rows run bottom up
    for (int x = 0; x < width; ++x)
      std::fwrite(&rgba[(static_cast<std::size_t>(y) * columns + static_cast<std::size_t>(x)) * 4], 1, 3,
                  out);
  }
  std::fclose(out);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static const auto real = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  const char* prefix = std::getenv("CIMERPAR_PROBE_FRAMES");
  if (prefix != nullptr && (swaps == 0 || swaps + 1 == reportAt)) {
    char path[4096];
    std::snprintf(path, sizeof path, "%s-%d.ppm", prefix, framesSaved++);
    saveFrame(window, path);
  }
  real(window);
  ++swaps;
  if (swaps == 1) {
    char text[96];
    std::snprintf(text, sizeof text, "first %lld %lld\n", nanoseconds(CLOCK_MONOTONIC),
                  nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    say(text);
  }
  writeCount();
  readOrders();
  if (swaps == reportAt) {
    char text[96];
    std::snprintf(text, sizeof text, "memory %ld %ld\n", statusKiB("VmHWM:"), statusKiB("VmRSS:"));
    say(text);
  }
}
