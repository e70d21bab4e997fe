// The program: the SDL window and OpenGL engine wired under the game, which runs until K or exit.
#include <filesystem>
#include <span>
#include <utility>

#if defined(__GLIBC__)  // known once any standard header is in
#include <malloc.h>
#endif

#include "engine/engine.h"
#include "engine_gl/gl_renderer.h"
#include "picture_files/picture_file.h"
#include "platform_sdl/fatal_message.h"
#include "platform_sdl/sdl_backend.h"
#include "shell/display_area.h"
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

}  // namespace

int main(int, char** argv) {
#if defined(__GLIBC__)
  // Every picture's pixels come from the heap, not from pages mapped for each: what the decoded pictures
  // leave once the renderer has them then serves the textures that follow, and the peak stays lower.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  // The window is titled with the program's own file name; arguments are otherwise ignored.
  const std::string title = std::filesystem::path(argv[0] ? argv[0] : "cimerpar").stem().string();
  try {
    // Unwinding tears these down in reverse: the engine with the renderer's GL objects first, then the
    // platform, which closes the context and then the window.
    auto backend = platform::makeSdlBackend(title, decodeWindowIcon());
    platform::Platform platformServices(*backend);
    // The renderer starts right after the window is opened; without a window there is nothing to play on.
    auto makeRenderer = [&platformServices]() -> std::unique_ptr<engine::Renderer> {
      const int status = platformServices.screenStatus();
      if (status != platform::kScreenOpen) {
        throw engine::RendererFailure(std::string(platform::screenFailureText(status)));
      }
      return engine::makeGlRenderer();
    };
    engine::Engine engine({picture::decodeFromFile, findPictureRoot(platform::executableDirectory()),
                           makeRenderer,
                           [&platformServices] { return displayAreaOf(platformServices.pictureFit()); }});
    Game game(engine, platformServices);
    runGame(game);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  } catch (const engine::RendererFailure& failure) {
    platform::showFatalMessage(std::string("cimerpar: ") + failure.what());
    return 1;
  }
}
