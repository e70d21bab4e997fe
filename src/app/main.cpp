// The program: the SDL window and OpenGL engine wired under the game, which runs until K or exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <random>
#include <span>
#include <stdexcept>
#include <utility>

#if defined(__GLIBC__)  // known once any standard header is in
#include <malloc.h>
#endif

#include "engine/engine.h"
#include "engine_gl/gl_renderer.h"
#include "graphics_settings.h"
#include "picture_files/picture_file.h"
#include "platform_sdl/fatal_message.h"
#include "platform_sdl/sdl_backend.h"
#include "shell/frame_loop.h"
#include "shell/picture_root.h"
#include "window_icon.h"

namespace {

picture::Picture decodeWindowIcon() {
  const std::span<const std::uint8_t> png = windowIconPng();
  picture::Picture icon;
  if (!picture::decodePictureBytes(png.data(), png.size(), engine::kMaxPictureSide, icon)) return {};
  return icon;
}

// Why the window could not be opened, as one line; thrown out of Graphics3D, so nothing of the game runs.
class ScreenFailure : public std::runtime_error {
 public:
  ScreenFailure(int status, const std::string& line) : std::runtime_error(line), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

#ifdef CIMERPAR_TEST_HOOKS
// The tests' stand-in for a driver whose compiler refuses the game's shaders on one path
// (CIMERPAR_TEST_SPOIL_SHADERS names it).
void spoilShadersForTests(platform::GlPath path, engine::ShaderSources& shaders) {
  const char* spoiled = std::getenv("CIMERPAR_TEST_SPOIL_SHADERS");
  if (spoiled != nullptr && platform::glPathName(path) == spoiled)
    shaders.fragment += "#error spoiled by the tests\n";
}
#endif

int fail(const std::string& what, bool onDisplay = true) {
  platform::showFatalMessage("cimerpar: " + what, onDisplay);
  return 1;
}

int run(const std::string& title) {
  GraphicsSettings settings = readGraphicsSettings();
  for (const std::string& warning : settings.warnings)
    std::fprintf(stderr, "cimerpar: %s\n", warning.c_str());
  const bool forced = settings.choice.forced.has_value();
  const bool namePath = settings.namePath;
  platform::GlRequest opened;
  // A context is taken only if the game's shaders build on it; a driver whose compiler refuses them
  // sends the chain on to the next path.
  settings.choice.accept = [&opened, forced](const platform::GlRequest& request) {
    const engine::GlTarget target = glTargetOf(request.path, forced);
    const engine::GlContextFacts facts = engine::readGlContextFacts();
    std::string shortfall = engine::glShortfall(facts, target);
    if (shortfall.empty()) {
      engine::ShaderSources shaders = engine::gameShaders(engine::glFeaturesFor(facts, target).dialect);
#ifdef CIMERPAR_TEST_HOOKS
      spoilShadersForTests(request.path, shaders);
#endif
      shortfall = engine::glProgramShortfall(shaders);
    }
    if (shortfall.empty()) opened = request;
    return shortfall;
  };
  // Unwinding tears these down in reverse: the engine with the renderer's GL objects first, then the
  // platform, which closes the context and then the window.
  auto backend = platform::makeSdlBackend(title, decodeWindowIcon(), std::move(settings.choice));
  platform::Platform platformServices(*backend);
#ifdef CIMERPAR_TEST_HOOKS
  // The tests' way to know the deal: the draws come from their seed instead of the clock.
  if (const char* seed = std::getenv("CIMERPAR_TEST_SEED"); seed != nullptr) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(seed, &end, 10);
    if (*seed == '\0' || *end != '\0' || value > UINT32_MAX)
      throw std::runtime_error(std::string("CIMERPAR_TEST_SEED is not a 32-bit number: ") + seed);
    platformServices.setRandomSource([generator = std::mt19937(static_cast<std::uint32_t>(value))]() mutable {
      return static_cast<double>(generator()) / 4294967296.0;
    });
  }
#endif
  // The renderer starts right after the window is opened; without a window there is nothing to play on.
  auto makeRenderer = [&]() -> std::unique_ptr<engine::Renderer> {
    const int status = platformServices.screenStatus();
    if (status != platform::kScreenOpen) {
      const std::string detail = backend->openFailure();
      throw ScreenFailure(
          status, std::string(platform::screenFailureText(status)) + (detail.empty() ? "" : ": " + detail));
    }
    auto renderer = engine::makeGlRenderer(glTargetOf(opened.path, forced));
    if (namePath) {
      // For players' bug reports and the tests: which path drew, on what.
      std::printf("cimerpar: OpenGL path %s: %s\n", platform::describe(opened).c_str(),
                  engine::glContextDescription().c_str());
      std::fflush(stdout);
    }
#ifdef CIMERPAR_TEST_HOOKS
    // The tests' way to make an error escape the game while its window is open.
    if (const char* what = std::getenv("CIMERPAR_TEST_THROW"); what != nullptr)
      throw std::runtime_error(what);
#endif
    return renderer;
  };
  engine::Engine engine({picture::decodeFromFile, findPictureRoot(platform::executableDirectory()),
                         makeRenderer, [&platformServices] { return platformServices.pictureFit(); }});
  Game game(engine, platformServices);
  runGame(game);
  return 0;
}

}  // namespace

int main(int, char** argv) {
#if defined(__GLIBC__)
  // Every picture's pixels come from the heap, not from pages mapped for each: what the decoded pictures
  // leave once the renderer has them then serves the textures that follow, and the peak stays lower.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  // The window is titled with the program's own file name; arguments are otherwise ignored.
  const std::string title = std::filesystem::path(argv[0] ? argv[0] : "cimerpar").stem().string();
  // Whatever ends the game early is said where the player sees it, and the game ends with status 1.
  try {
    return run(title);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  } catch (const ScreenFailure& failure) {
    return fail(failure.what(), failure.status() != platform::kNoDisplay);
  } catch (const std::bad_alloc&) {
    return fail("the game ran out of memory");
  } catch (const std::exception& error) {
    return fail(error.what());
  } catch (...) {
    return fail("an unknown error ended the game");
  }
}
