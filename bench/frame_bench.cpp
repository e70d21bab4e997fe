// Frame rates of the empty frame, the backdrop alone and the game's busiest screen in a real window,
// start-up time against picture decoding time, and peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gl_renderer.h"
#include "platform/picture_file.h"
#include "platform/sdl_backend.h"
#include "shell/frame_loop.h"
#include "shell/screen_changes.h"
#include "shell/texture_catalogue.h"
#include "test_support/picture_adapter.h"
#include "test_support/source_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> startUpPictures() {
  std::vector<std::string> names;
  for (int n = 0; n < 64; ++n) names.push_back(faceTextureName(n));
  for (int n = 0; n < 4; ++n) names.push_back(backTextureName(n));
  for (int n = 0; n < 4; ++n) names.push_back(backdropTextureName(n));
  for (std::string& name : names) name = test_support::assetFile(name);
  return names;
}

double decodeSeconds() {
  const auto start = Clock::now();
  for (const std::string& path : startUpPictures()) {
    platform::DecodedPicture picture;
    platform::decodePictureFile(path, engine::kMaxPictureSide, picture);
  }
  return secondsSince(start);
}

// Seconds since this process was started by the kernel.
double processAgeSeconds() {
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), {});
  const auto afterName = stat.rfind(')');
  std::vector<std::string> fields;
  std::string field;
  for (char c : stat.substr(afterName + 2)) {
    if (c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  const double startTicks = std::stod(fields.at(19));  // field 22 of the whole line
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Up to the first presented frame, in a fresh child process: the game's own start-up, or only an empty
// window with its OpenGL context (what any program pays before drawing anything).
int startUpChild(bool wholeGame) {
  auto backend = platform::makeSdlBackend("cimerpar");
  platform::Platform services(*backend);
  engine::Engine engine(
      {test_support::decodeForEngine, test_support::assetsFolder(), engine::makeGlRenderer});
  Game g(engine, services);
  if (wholeGame) {
    startUp(g);
    runFrame(g);
  } else {
    services.openScreen(1024, 768, 32, 1, 3, 0);
    engine.Graphics3D(1024, 768, 0, 0, 60);
    engine.RenderWorld();
    services.flipFrame();
  }
  std::printf("%.6f\n", processAgeSeconds());
  std::fflush(stdout);
  std::_Exit(0);
}

double measureStartUp(const char* self, const char* mode) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    execl(self, self, mode, static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  close(pipeEnds[1]);
  char text[64] = {};
  const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return got > 0 ? std::atof(text) : -1;
}

// Median frames per second over several timed stretches, after a warm-up.
double framesPerSecond(const std::function<void()>& frame) {
  for (int i = 0; i < 100; ++i) frame();
  std::vector<double> rates;
  for (int stretch = 0; stretch < 7; ++stretch) {
    const auto start = Clock::now();
    constexpr int kFrames = 200;
    for (int i = 0; i < kFrames; ++i) frame();
    rates.push_back(kFrames / secondsSince(start));
  }
  std::sort(rates.begin(), rates.end());
  return rates[rates.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--startup") == 0) return startUpChild(true);
  if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) return startUpChild(false);

  decodeSeconds();  // warm the file cache, so both start-up figures read from memory
  const double decoding = decodeSeconds();
  const double startUpTime = measureStartUp(argv[0], "--startup");
  const double emptyWindowTime = measureStartUp(argv[0], "--empty-window");

  auto backend = platform::makeSdlBackend("cimerpar");
  platform::Platform services(*backend);
  services.openScreen(1024, 768, 32, 1, 3, 0);

  double emptyFps = 0;
  double backdropFps = 0;
  double gameFps = 0;
  {
    engine::Engine engine(
        {test_support::decodeForEngine, test_support::assetsFolder(), engine::makeGlRenderer});
    engine.Graphics3D(1024, 768, 0, 0, 60);
    const Handle camera = engine.CreateCamera(0);
    engine.CameraViewport(camera, 0, 0, 1024, 768);
    emptyFps = framesPerSecond([&] {
      engine.RenderWorld();
      services.flipFrame();
    });
    const Handle pivot = engine.CreatePivot(0);
    engine.PositionEntity(camera, 0, 5, 0, 0);
    engine.PointEntity(camera, pivot, 0);
    const Handle backdrop = engine.CreateSprite(0);
    engine.EntityTexture(backdrop, engine.LoadTexture("vegyeskepek\\tejut.png", 1), 0, 0);
    engine.ScaleSprite(backdrop, 4.9f, 3.7f);
    engine.EntityOrder(backdrop, 10);
    backdropFps = framesPerSecond([&] {
      engine.RenderWorld();
      services.flipFrame();
    });
  }
  {
    engine::Engine engine(
        {test_support::decodeForEngine, test_support::assetsFolder(), engine::makeGlRenderer});
    Game g(engine, services);
    startUp(g);
    startGame(g);
    // Five cards keep turning: a click starts one whenever fewer than five are on the move.
    gameFps = framesPerSecond([&] {
      int turning = 0;
      for (std::size_t i = 0; i < g.cardCount; ++i) turning += g.cards[i].turnState == kTurning;
      for (std::size_t i = 0; i < g.cardCount && turning < 5; ++i) {
        if (g.cards[i].turnState == kIdle) {
          g.cards[i].turnState = kTurning;
          ++turning;
        }
      }
      runFrame(g);
    });
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("frames per second (median of 7 stretches of 200 frames)\n");
  std::printf("  empty frame (clear + swap)      %8.1f\n", emptyFps);
  std::printf("  backdrop alone                  %8.1f\n", backdropFps);
  std::printf("  busiest game screen             %8.1f\n", gameFps);
  std::printf("  busiest / backdrop frame time   %8.2f\n", backdropFps / gameFps);
  std::printf("  busiest / empty frame time      %8.2f\n", emptyFps / gameFps);
  std::printf("start-up to first frame           %8.3f s\n", startUpTime);
  std::printf("decoding the 72 pictures alone    %8.3f s\n", decoding);
  std::printf("start-up / decoding               %8.2f\n", startUpTime / decoding);
  std::printf("an empty window's first frame     %8.3f s\n", emptyWindowTime);
  std::printf("(start-up - empty window) / decoding %5.2f\n", (startUpTime - emptyWindowTime) / decoding);
  std::printf("peak resident memory              %8ld KiB\n", usage.ru_maxrss);
}
