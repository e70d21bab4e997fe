// Frame rates of the empty frame, the backdrop alone and the game's busiest screen in a real window. Start-up
// time and memory are cimerpar_startup_bench's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/picture_size.h"
#include "graphics/path_choice.h"
#include "picture_files/picture_file.h"
#include "platform_sdl/sdl_backend.h"
#include "shell/frame_loop.h"
#include "shell/screen_changes.h"
#include "test_pictures/source_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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

// A graphics path as the game takes it, with the swap never waiting: the first path the context takes, or
// one forced to its version's core features.
struct GraphicsPath {
  std::string name;
  std::optional<platform::GlPath> forced;
};

const GraphicsPath kDefaultPath{"default path", std::nullopt};

// A window whose context is chosen as the game's is, with the swap never waiting.
std::unique_ptr<platform::Backend> benchBackend(graphics::PathChoice& choice) {
  return platform::makeSdlBackend("cimerpar", {}, choice.windowChoice(0));
}

// The busiest game screen (backdrop, twenty cards with five turning, strip redrawn every frame) on the
// display named by DISPLAY now, in a window of its own.
double busiestGameFps(const GraphicsPath& path) {
  graphics::PathChoice choice(path.forced);
  auto backend = benchBackend(choice);
  platform::Platform services(*backend);
  engine::Engine engine({picture::decodeFromFile, test_support::assetsFolder(),
                         [&choice] { return choice.makeRenderer(); },
                         [&services] { return services.pictureFit(); }});
  Game g(engine, services);
  startUp(g);
  startGame(g);
  // Five cards keep turning: a click starts one whenever fewer than five are on the move.
  return framesPerSecond([&] {
    int turning = 0;
    for (std::size_t i = 0; i < g.cardCount; ++i) turning += g.cards[i].turnState == TurnState::Turning;
    for (std::size_t i = 0; i < g.cardCount && turning < 5; ++i) {
      if (g.cards[i].turnState == TurnState::Idle) {
        g.cards[i].turnState = TurnState::Turning;
        ++turning;
      }
    }
    runFrame(g);
  });
}

}  // namespace

// --wide DISPLAY: the busiest screen again on that display (a 1920x1080 one: the picture shows 1440x1080).
int main(int argc, char** argv) {
  const char* wideDisplay = argc == 3 && std::string(argv[1]) == "--wide" ? argv[2] : nullptr;
  double emptyFps = 0;
  double backdropFps = 0;
  {
    graphics::PathChoice choice(kDefaultPath.forced);
    auto backend = benchBackend(choice);
    platform::Platform services(*backend);
    services.openScreen(kPictureWidth, kPictureHeight, 32, 1, platform::kFullScreen | platform::kOpenGL, 0);
    engine::Engine engine({picture::decodeFromFile, test_support::assetsFolder(),
                           [&choice] { return choice.makeRenderer(); },
                           [&services] { return services.pictureFit(); }});
    engine.Graphics3D(kPictureWidth, kPictureHeight, 0, 0, 60);
    const Handle camera = engine.CreateCamera(0);
    engine.CameraViewport(camera, 0, 0, kPictureWidth, kPictureHeight);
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
  // The default path against every path of the platform's table, forced so its own code runs whatever the
  // driver lists; in interleaved rounds, since a shared machine's speed drifts.
  std::vector<GraphicsPath> paths{kDefaultPath};
  for (const platform::GlPathEntry& entry : platform::glPaths())
    paths.push_back({std::string(entry.title), entry.path});
  std::vector<std::vector<double>> rates(paths.size());
  for (int round = 0; round < 3; ++round) {
    for (std::size_t p = 0; p < paths.size(); ++p) rates[p].push_back(busiestGameFps(paths[p]));
  }
  for (std::vector<double>& r : rates) std::sort(r.begin(), r.end());
  const double gameFps = rates[0][1];

  std::printf(
      "frames per second (median of 7 stretches of 200 frames; the busiest screen's paths: median of 3\n"
      "interleaved rounds)\n");
  std::printf("  empty frame (clear + swap)      %8.1f\n", emptyFps);
  std::printf("  backdrop alone                  %8.1f\n", backdropFps);
  std::printf("  busiest game screen             %8.1f\n", gameFps);
  std::printf("  busiest / backdrop frame time   %8.2f\n", backdropFps / gameFps);
  std::printf("  busiest / empty frame time      %8.2f\n", emptyFps / gameFps);
  for (std::size_t p = 1; p < paths.size(); ++p) {
    std::printf("  busiest, %s forced: %.1f, frame time / default %.2f\n", paths[p].name.c_str(), rates[p][1],
                gameFps / rates[p][1]);
  }
  if (wideDisplay != nullptr) {
    // SDL reads DISPLAY when it starts again for the next window.
    setenv("DISPLAY", wideDisplay, 1);
    const double wideFps = busiestGameFps(kDefaultPath);
    std::printf("  busiest game screen on %-8s %8.1f\n", wideDisplay, wideFps);
    std::printf("  wide / first display frame time %8.2f\n", gameFps / wideFps);
  }
}
