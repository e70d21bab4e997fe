// Ten thousand cycles through every screen, headless through the real engine with the real pictures:
// prints the engine's live entities and textures and the resident memory as it goes.
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "picture_files/picture_file.h"
#include "test_game/screen_cycle.h"
#include "test_pictures/source_tree.h"

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::stoi(argv[1]) : 10000;
  HeadlessGame h(picture::decodeFromFile, test_support::assetsFolder());
  h.start();
  oneCycle(h);
  std::printf("%8s %10s %9s %12s\n", "cycle", "entities", "textures", "RSS KiB");
  std::printf("%8d %10zu %9zu %12ld\n", 0, h.engine().liveEntityCount(), h.engine().textureCount(),
              residentKiB());
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    oneCycle(h);
    if (cycle % (cycles / 10 > 0 ? cycles / 10 : 1) == 0) {
      std::printf("%8d %10zu %9zu %12ld\n", cycle, h.engine().liveEntityCount(), h.engine().textureCount(),
                  residentKiB());
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS %ld KiB\n", usage.ru_maxrss);
}
