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
#include <string>

#include "game/picture_size.h"
#include "geometry/picture_fit.h"
#include "picture_files/picture_file.h"
#include "platform_sdl/game_window.h"

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vUv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() { fragColour = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// The window as the game opens it, without the game's icon.
SDL_Window* openWindow() {
  static platform::GameWindow window;  // lives until the program is killed
  // Its shaders are 3.30's; the swap waits for nothing, as the measured game's does not.
  const platform::GlChoice choice{platform::GlPath::Gl33Core, 0, {}};
  if (platform::openGameWindow(window, "floor", {kPictureWidth, kPictureHeight}, true, true, {}, choice) !=
      platform::kScreenOpen) {
    return nullptr;
  }
  return window.window;
}

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Sets up drawing one picture over the whole window; false if it cannot be read.
bool preparePicture(const std::string& path) {
  picture::Picture picture;
  if (!picture::decodePictureFile(path, 4096, picture)) return false;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               picture.pixels.data());
  const GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(program);
  glUseProgram(program);
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  return true;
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
  if (picture && !preparePicture(argv[2])) {
    std::fprintf(stderr, "cimerpar_floor_window: cannot read %s\n", argv[2]);
    return 1;
  }
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  for (;;) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (picture) {
      geometry::PixelSize drawable;
      SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
      const geometry::PictureFit fit = geometry::fitPicture(drawable, {kPictureWidth, kPictureHeight});
      const geometry::PixelRect& shown = fit.shown;
      glViewport(shown.x, drawable.height - shown.y - shown.height, shown.width, shown.height);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    SDL_GL_SwapWindow(window);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
  }
}
