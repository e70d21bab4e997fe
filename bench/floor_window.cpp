// The floors the game's start-up and memory are measured against: a bare window, or one picture in it.
//
// "bare": the window opened as the game opens it (full screen at the display's own mode, GL 3.3 core,
// 8-bit colour channels, 16-bit depth, the arrow cursor, shown and raised), cleared and swapped for ever.
// "picture PATH": the same, drawing one picture every frame where the game's 1024x768 picture is fitted.
// Both run until killed.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "floor_picture.h"
#include "game/picture_size.h"
#include "picture_files/picture_file.h"
#include "platform_sdl/game_window.h"

namespace {

// The window as the game opens it, without the game's icon.
SDL_Window* openWindow() {
  static platform::GameWindow window;  // lives until the program is killed
  // The swap waits for nothing, as the measured game's does not.
  const platform::GlChoice choice{platform::GlPath::Gl33Core, 0, {}};
  if (platform::openGameWindow(window, "floor", {kPictureWidth, kPictureHeight}, true, true, {}, choice) !=
      platform::kScreenOpen) {
    return nullptr;
  }
  return window.window;
}

}  // namespace

int main(int argc, char** argv) {
  const bool picture = argc > 2 && std::strcmp(argv[1], "picture") == 0;
  if (!picture && (argc != 2 || std::strcmp(argv[1], "bare") != 0)) {
    std::fputs("usage: cimerpar_floor_window bare | picture PATH\n", stderr);
    return 2;
  }
  SDL_Window* window = openWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "cimerpar_floor_window: %s\n", SDL_GetError());
    return 1;
  }
  picture::Picture pixels;
  if (picture && !picture::decodePictureFile(argv[2], 4096, pixels)) {
    std::fprintf(stderr, "cimerpar_floor_window: cannot read %s\n", argv[2]);
    return 1;
  }
  // Its shaders are 3.30's, as its context is.
  std::optional<FloorPicture> floor;
  if (picture) floor.emplace(pixels, engine::ShaderDialect::Glsl330, true);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  for (;;) {
    if (floor) {
      geometry::PixelSize drawable;
      SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
      floor->draw(drawable);
    } else {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(window);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
  }
}
