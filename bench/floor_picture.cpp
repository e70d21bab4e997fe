// The floor a frame is measured against: one picture as one textured quad, fitted as the game fits its own.
#include "floor_picture.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "game/picture_size.h"

namespace {

// The first lines of each dialect: the version, and the words the body uses for its inputs and outputs.
struct Words {
  const char* vertex;
  const char* fragment;
};

// The returned strings go in front of the shared shader bodies, since GLSL wants #version ahead of
// everything else; the defines then let one body serve all four dialects.
Words wordsOf(engine::ShaderDialect dialect) {
  switch (dialect) {
    case engine::ShaderDialect::Glsl120:
      return {"#version 120\n#define IN attribute\n#define OUT varying\n",
              "#version 120\n#define IN varying\n#define TEXTURE texture2D\n#define COLOUR gl_FragColor\n"};
    // Core 3.30 has no gl_FragColor, so the fragment words declare an output and point COLOUR at
    // it.
    case engine::ShaderDialect::Glsl330:
      return {"#version 330 core\n#define IN in\n#define OUT out\n",
              "#version 330 core\n#define IN in\n#define TEXTURE texture\nout vec4 colour;\n#define COLOUR "
              "colour\n"};
    // ES fragment shaders have no default float precision, so it is set before the body declares
    // its first float vector.
    case engine::ShaderDialect::Essl100:
      return {"#version 100\n#define IN attribute\n#define OUT varying\n",
              "#version 100\nprecision highp float;\n#define IN varying\n#define TEXTURE texture2D\n"
              "#define COLOUR gl_FragColor\n"};
    case engine::ShaderDialect::Essl300:
      return {"#version 300 es\n#define IN in\n#define OUT out\n",
              "#version 300 es\nprecision highp float;\n#define IN in\n#define TEXTURE texture\n"
              "out vec4 colour;\n#define COLOUR colour\n"};
  }
  return {};
}

// Corner (0,0) lands at clip (-1,-1) with vUv (0,1): v is flipped so that the first row uploaded
// appears at the top.
constexpr const char* kVertexBody = R"(IN vec2 aCorner;
OUT vec2 vUv;
void main() {
  vUv = vec2(aCorner.x, 1.0 - aCorner.y);
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentBody = R"(IN vec2 vUv;
uniform sampler2D uPicture;
void main() { COLOUR = vec4(TEXTURE(uPicture, vUv).rgb, 1.0); }
)";

GLuint compile(GLenum kind, const std::string& text) {
  const GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

// Needs a current context, and leaves the program, texture and vertex state bound because draw()
// binds nothing itself.
FloorPicture::FloorPicture(const picture::Picture& picture, engine::ShaderDialect dialect, bool vertexArray) {
  // R, G, B, A bytes take every context alike.
  std::vector<std::uint8_t> bytes(picture.pixels.size() * 4);
  // Shifts make the byte order independent of the machine's: 0xFF204060 becomes 20, 40, 60, FF.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t pixel = picture.pixels[i];
    bytes[i * 4] = static_cast<std::uint8_t>(pixel >> 16);
    bytes[i * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
    bytes[i * 4 + 2] = static_cast<std::uint8_t>(pixel);
    bytes[i * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The default minifying filter reads mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bytes.data());

  const Words words = wordsOf(dialect);
  program_ = glCreateProgram();
  const GLuint vertex = compile(GL_VERTEX_SHADER, std::string(words.vertex) + kVertexBody);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, std::string(words.fragment) + kFragmentBody);
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Takes effect only at the next link, so it must come first; attribute 0 is what the vertex
  // setup below feeds.
  glBindAttribLocation(program_, 0, "aCorner");
  glLinkProgram(program_);
  // Attached shaders are only marked here, and go when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glUseProgram(program_);

  // Bound before the attribute calls so that it records them; a core profile cannot draw without
  // one.
  if (vertexArray) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
  }
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

FloorPicture::~FloorPicture() {
  // Stays 0 when none was asked for, and then the call, which the context may lack, is skipped.
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
  glDeleteTextures(1, &texture_);
}

void FloorPicture::draw(geometry::PixelSize drawable) const {
  // Clearing ignores the viewport, so the bars around the picture turn black too.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // For example, a picture shown at y 10, 768 high, in an 800-high drawable gets viewport y 800 -
  // 10 - 768 = 22.
  const geometry::PixelRect shown = geometry::fitPicture(drawable, {kPictureWidth, kPictureHeight}).shown;
  // GL counts y up from the drawable's bottom.
  glViewport(shown.x, drawable.height - shown.y - shown.height, shown.width, shown.height);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
