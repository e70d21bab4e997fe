// Each screen's frame against the floor's (the 1024x768 backdrop picture as one textured quad fitted where
// the game fits its picture, the window cleared) in a real window, for each desktop row: Mesa's llvmpipe on
// every path of the platform's table on each display, and softpipe on the default path. Start-up time and
// memory are cimerpar_startup_bench's.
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
#include "engine_gl/gl_features.h"
#include "engine_gl/gl_renderer.h"
#include "floor_picture.h"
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

// Milliseconds a frame, after a warm-up that lets the driver build what the screen's draws need; timed over
// at least a few frames and a few tenths of a second, so a slow renderer's row still ends.
double frameMs(const std::function<void()>& frame) {
  const auto warm = Clock::now();
  for (int i = 0; i < 5 || secondsSince(warm) < 0.15; ++i) frame();
  const auto start = Clock::now();
  int frames = 0;
  while (frames < 8 || secondsSince(start) < 0.4) {
    frame();
    ++frames;
  }
  return 1000.0 * secondsSince(start) / frames;
}

// A graphics path as the game takes it, with the swap never waiting: the first path the context takes, or
// one forced to its version's core features.
struct GraphicsPath {
  std::string name;
  std::optional<platform::GlPath> forced;
};

// A window whose context is chosen as the game's is, with the swap never waiting.
std::unique_ptr<platform::Backend> benchBackend(graphics::PathChoice& choice) {
  return platform::makeSdlBackend("cimerpar", {}, choice.windowChoice(0));
}

// One row: a renderer on a display, on one path.
struct Row {
  std::string display;
  std::string driver;  // GALLIUM_DRIVER: "llvmpipe" or "softpipe"
  GraphicsPath path;
  std::string renderer;  // what the context said it is, from the first round
};

// SDL reads DISPLAY, and Mesa GALLIUM_DRIVER, when they start again for the next window.
void enter(const Row& row) {
  setenv("DISPLAY", row.display.c_str(), 1);
  setenv("GALLIUM_DRIVER", row.driver.c_str(), 1);
}

// The renderer's first word ("llvmpipe"), from "GL_VERSION, GL_RENDERER".
std::string rendererName() {
  const std::string description = engine::glContextDescription();
  const std::string renderer = description.substr(description.find(", ") + 2);
  return renderer.substr(0, renderer.find(' '));
}

enum Screen : std::uint8_t { kFloor, kMainMenu, kSettings, kBoard, kScreens };
constexpr const char* kScreenNames[kScreens] = {"floor", "menu", "settings", "board"};
constexpr const char* kScreenTitles[kScreens] = {"floor (one picture)", "main menu", "settings",
                                                 "board, 5 cards turning"};

// What is done with a screen's frame: timed, or run alone under a profiler.
using Measure = std::function<void(Screen, const std::function<void()>&)>;

// The floor, in a window of its own opened as the game's is.
void floorScreen(const GraphicsPath& path, const picture::Picture& backdrop, const Measure& measure) {
  graphics::PathChoice choice(path.forced);
  auto backend = benchBackend(choice);
  platform::Platform services(*backend);
  services.openScreen(kPictureWidth, kPictureHeight, 32, 1, platform::kFullScreen | platform::kOpenGL, 0);
  if (!choice.chosen()) return;
  const engine::GlFeatures features = engine::glFeaturesFor(choice.chosen()->facts, choice.chosen()->target);
  const FloorPicture floor(backdrop, features.dialect, features.vertexArrays);
  measure(kFloor, [&] {
    floor.draw(services.pictureFit().drawable);
    services.flipFrame();
  });
}

// The game's screens in one window: the main menu, the settings screen, and the busiest game screen
// (backdrop, twenty cards with five turning, the strip redrawn every frame).
void gameScreens(const GraphicsPath& path, const Measure& measure, std::string& renderer) {
  graphics::PathChoice choice(path.forced);
  auto backend = benchBackend(choice);
  platform::Platform services(*backend);
  engine::Engine engine({picture::decodeFromFile, test_support::assetsFolder(),
                         [&choice] { return choice.makeRenderer(); },
                         [&services] { return services.pictureFit(); }});
  Game g(engine, services);
  startUp(g);
  if (renderer.empty()) renderer = rendererName();
  measure(kMainMenu, [&] { runFrame(g); });
  openSettings(g);
  measure(kSettings, [&] { runFrame(g); });
  backToMainMenu(g);
  startGame(g);
  // Five cards keep turning: a click starts one whenever fewer than five are on the move.
  measure(kBoard, [&] {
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

// One frame of the screen run alone; a profiler counts what happens inside it (callgrind's
// --toggle-collect='*profiledFrame*').
[[gnu::noinline]] void profiledFrame(const std::function<void()>& frame) { frame(); }

// --alone SCREEN PATH FRAMES: that screen's frames alone after a warm-up, on one path (or "default"), for
// bench/frame_instructions.sh.
int runAlone(const std::string& screen, const std::string& pathName, int frames,
             const picture::Picture& backdrop) {
  GraphicsPath path{"default", std::nullopt};
  for (const platform::GlPathEntry& entry : platform::glPaths()) {
    if (entry.name == pathName) path = {pathName, entry.path};
  }
  const char* const* named = std::find(std::begin(kScreenNames), std::end(kScreenNames), screen);
  if (named == std::end(kScreenNames) || (path.name != pathName && pathName != "default") || frames <= 0) {
    std::fputs("cimerpar_frame_bench: --alone floor|menu|settings|board default|PATH FRAMES\n", stderr);
    return 2;
  }
  const auto chosen = static_cast<Screen>(named - std::begin(kScreenNames));
  const Measure alone = [&](Screen shown, const std::function<void()>& frame) {
    if (shown != chosen) return;
    for (int i = 0; i < 10; ++i) frame();
    for (int i = 0; i < frames; ++i) profiledFrame(frame);
  };
  std::string renderer;
  if (chosen == kFloor) {
    floorScreen(path, backdrop, alone);
  } else {
    gameScreens(path, alone, renderer);
  }
  return 0;
}

struct Spread {
  double median;
  double lowest;
  double highest;
};

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

}  // namespace

// [--wide DISPLAY] the rows again on that display (a 1920x1080 one: the picture shows 1440x1080);
// [--rounds N] interleaved rounds, at least 5 (default); [--no-softpipe] leaves softpipe's slow row out;
// --alone runs one screen for a profiler instead.
int main(int argc, char** argv) {
  std::string wideDisplay;
  int rounds = 5;
  bool softpipe = true;
  std::vector<std::string> alone;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--wide" && i + 1 < argc) {
      wideDisplay = argv[++i];
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(5, std::atoi(argv[++i]));
    } else if (arg == "--no-softpipe") {
      softpipe = false;
    } else if (arg == "--alone" && i + 3 < argc) {
      alone = {argv[i + 1], argv[i + 2], argv[i + 3]};
      i += 3;
    } else {
      std::fputs(
          "usage: cimerpar_frame_bench [--wide DISPLAY] [--rounds N] [--no-softpipe]\n"
          "       cimerpar_frame_bench --alone floor|menu|settings|board default|PATH FRAMES\n",
          stderr);
      return 2;
    }
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) {
    std::fputs("cimerpar_frame_bench: DISPLAY is not set\n", stderr);
    return 2;
  }
  picture::Picture backdrop;
  if (!picture::decodePictureFile(test_support::assetFile("vegyeskepek\\tejut.png"), engine::kMaxPictureSide,
                                  backdrop)) {
    std::fputs("cimerpar_frame_bench: cannot read the backdrop picture\n", stderr);
    return 1;
  }
  if (!alone.empty()) return runAlone(alone[0], alone[1], std::atoi(alone[2].c_str()), backdrop);

  std::vector<Row> rows;
  for (const std::string& shown : {std::string(display), wideDisplay}) {
    if (shown.empty()) continue;
    for (const platform::GlPathEntry& entry : platform::glPaths())
      rows.push_back({shown, "llvmpipe", {std::string(entry.name), entry.path}, {}});
  }
  if (softpipe) rows.push_back({display, "softpipe", {"default", std::nullopt}, {}});

  // Rounds interleave the rows, and each row's floor with its screens, as a shared machine's speed drifts.
  std::vector<std::vector<double>> ms(rows.size() * kScreens);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      enter(rows[r]);
      const Measure timed = [&](Screen screen, const std::function<void()>& frame) {
        ms[r * kScreens + screen].push_back(frameMs(frame));
      };
      floorScreen(rows[r].path, backdrop, timed);
      gameScreens(rows[r].path, timed, rows[r].renderer);
    }
  }

  std::printf(
      "frame time in ms and its ratio to the floor's: median of %d interleaved rounds (lowest-highest)\n",
      rounds);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    std::printf("%s on %s, path %s%s\n", row.renderer.c_str(), row.display.c_str(), row.path.name.c_str(),
                row.renderer == row.driver ? "" : (" (asked for " + row.driver + ")").c_str());
    const std::vector<double>& floor = ms[r * kScreens + kFloor];
    for (std::size_t s = 0; s < kScreens; ++s) {
      const std::vector<double>& screen = ms[r * kScreens + s];
      const Spread time = spreadOf(screen);
      std::printf("  %-24s %7.2f ms (%.2f-%.2f)", kScreenTitles[s], time.median, time.lowest, time.highest);
      if (s != kFloor) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < screen.size(); ++i) ratios.push_back(screen[i] / floor[i]);
        const Spread ratio = spreadOf(ratios);
        std::printf("   x%.2f (%.2f-%.2f)", ratio.median, ratio.lowest, ratio.highest);
      }
      std::printf("\n");
    }
  }
}
