// Making one run of the game, and reading what ended it early.
#include "wired_game.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine_gl/gl_features.h"
#include "graphics_settings.h"
#include "picture_files/picture_file.h"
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

}  // namespace

WiredGame::WiredGame(const std::string& title) {
  GraphicsSettings settings = readGraphicsSettings();
  for (const std::string& warning : settings.warnings)
    std::fprintf(stderr, "cimerpar: %s\n", warning.c_str());
  namePath_ = settings.namePath;
#ifdef CIMERPAR_TEST_HOOKS
  paths_ = std::make_unique<graphics::PathChoice>(settings.forced, spoilShadersForTests);
#else
  paths_ = std::make_unique<graphics::PathChoice>(settings.forced);
#endif
  backend_ = platform::makeSdlBackend(title, decodeWindowIcon(), paths_->windowChoice(settings.swapInterval));
  platform_ = std::make_unique<platform::Platform>(*backend_);
#ifdef CIMERPAR_TEST_HOOKS
  // The tests' way to know the deal: the draws come from their seed instead of the clock.
  if (const char* seed = std::getenv("CIMERPAR_TEST_SEED"); seed != nullptr) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(seed, &end, 10);
    if (*seed == '\0' || *end != '\0' || value > UINT32_MAX)
      throw std::runtime_error(std::string("CIMERPAR_TEST_SEED is not a 32-bit number: ") + seed);
    platform_->setRandomSource([generator = std::mt19937(static_cast<std::uint32_t>(value))]() mutable {
      return static_cast<double>(generator()) / 4294967296.0;
    });
  }
#endif
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineConfig{picture::decodeFromFile, findPictureRoot(platform::executableDirectory()),
                           [this] { return makeRenderer(); }, [this] { return platform_->pictureFit(); }});
  game_ = std::make_unique<Game>(*engine_, *platform_);
  startUp(*game_);
}

WiredGame::~WiredGame() {
  game_.reset();
  engine_.reset();
  platform_.reset();
  backend_.reset();
  paths_.reset();
}

bool WiredGame::frame() { return runFrame(*game_); }

// The renderer starts right after the window is opened; without a window there is nothing to play on.
std::unique_ptr<engine::Renderer> WiredGame::makeRenderer() {
  const int status = platform_->screenStatus();
  if (status != platform::kScreenOpen || !paths_->chosen()) {
    const std::string detail = backend_->openFailure();
    throw ScreenFailure(
        status, std::string(platform::screenFailureText(status)) + (detail.empty() ? "" : ": " + detail));
  }
  auto renderer = paths_->makeRenderer();
  if (namePath_) {
    // For players' bug reports and the tests: which path drew, on what.
    std::printf("cimerpar: OpenGL path %s: %s\n", platform::describe(paths_->chosen()->request).c_str(),
                engine::glContextDescription().c_str());
    std::fflush(stdout);
  }
#ifdef CIMERPAR_TEST_HOOKS
  // The tests' way to make an error escape the game while its window is open.
  if (const char* what = std::getenv("CIMERPAR_TEST_THROW"); what != nullptr) throw std::runtime_error(what);
#endif
  return renderer;
}

platform::RunEnd runEndOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ScreenFailure& failure) {
    return {1, std::string("cimerpar: ") + failure.what(), failure.status() != platform::kNoDisplay};
  } catch (const std::bad_alloc&) {
    return {1, "cimerpar: the game ran out of memory", true};
  } catch (const std::exception& failure) {
    return {1, std::string("cimerpar: ") + failure.what(), true};
  } catch (...) {
    return {1, "cimerpar: an unknown error ended the game", true};
  }
}
