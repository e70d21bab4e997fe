// The one shader program, in each dialect: textured, with faces towards the camera at their exact colours.
#include "engine_gl/gl_program.h"

#include <string>

#include "engine/engine.h"
#include "engine_gl/gl_api.h"

namespace engine {

namespace {

// One body for every dialect; the first lines of each stage name the dialect's own words for them.
constexpr const char* kVertexBody = R"(uniform mat4 uClipFromModel;
uniform mat3 uUv;
uniform vec3 uTowardCamera;
uniform vec3 uTowardLight;
IN vec3 aPosition;
IN vec3 aNormal;
IN vec2 aUv;
OUT vec2 vUv;
FLAT OUT float vShade;
void main() {
  gl_Position = uClipFromModel * vec4(aPosition, 1.0);
  vUv = (uUv * vec3(aUv, 1.0)).xy;
  // Full brightness well before a face looks straight at the camera, so such faces keep exact colours;
  // faces turned away darken, those towards the light less so.
  float facing = max(dot(aNormal, uTowardCamera), 0.0);
  float lit = max(dot(aNormal, uTowardLight), 0.0);
  vShade = min(1.0, 0.4 + 0.7 * facing + 0.25 * lit);
}
)";

constexpr const char* kFragmentBody = R"(IN vec2 vUv;
FLAT IN float vShade;
uniform sampler2D uPicture;
void main() {
  FRAG_COLOUR = vec4(TEXTURE(uPicture, vUv).rgb * vShade, 1.0);
}
)";

// The shade is the same at a face's three corners, so where there is no flat it interpolates to itself.
// ES fragment stages take highp where they have it: mediump texture coordinates miss texels on a 1024-wide
// picture.
constexpr const char* kEsPrecision = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

struct DialectWords {
  const char* version;
  const char* vertex;
  const char* fragment;
};

DialectWords wordsOf(ShaderDialect dialect) {
  switch (dialect) {
    case ShaderDialect::Glsl120:
      return {
          "#version 120\n", "#define IN attribute\n#define OUT varying\n#define FLAT\n",
          "#define IN varying\n#define FLAT\n#define TEXTURE texture2D\n#define FRAG_COLOUR gl_FragColor\n"};
    case ShaderDialect::Glsl330:
      return {"#version 330 core\n", "#define IN in\n#define OUT out\n#define FLAT flat\n",
              "#define IN in\n#define FLAT flat\n#define TEXTURE texture\n#define FRAG_COLOUR fragColour\n"
              "out vec4 fragColour;\n"};
    case ShaderDialect::Essl100:
      return {
          "#version 100\n", "#define IN attribute\n#define OUT varying\n#define FLAT\n",
          "#define IN varying\n#define FLAT\n#define TEXTURE texture2D\n#define FRAG_COLOUR gl_FragColor\n"};
    case ShaderDialect::Essl300:
      return {"#version 300 es\n", "#define IN in\n#define OUT out\n#define FLAT flat\n",
              "#define IN in\n#define FLAT flat\n#define TEXTURE texture\n#define FRAG_COLOUR fragColour\n"
              "out vec4 fragColour;\n"};
  }
  return {};
}

// The first line of a compiler's or linker's log: enough to say what went wrong on one line.
std::string firstLine(const char* log) {
  std::string line(log);
  line = line.substr(0, line.find('\n'));
  return line.empty() ? "no log" : line;
}

GLuint compile(GLenum kind, const std::string& text) {
  const GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    const char* stage = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
    throw RendererFailure(std::string("the game's ") + stage + " shader failed to build: " + firstLine(log));
  }
  return shader;
}

}  // namespace

ShaderSources gameShaders(ShaderDialect dialect) {
  const DialectWords words = wordsOf(dialect);
  const bool es = dialect == ShaderDialect::Essl100 || dialect == ShaderDialect::Essl300;
  return {std::string(words.version) + words.vertex + kVertexBody,
          std::string(words.version) + (es ? kEsPrecision : "") + words.fragment + kFragmentBody};
}

unsigned int buildGlProgram(const ShaderSources& sources) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, sources.vertex);
  GLuint fragment = 0;
  try {
    fragment = compile(GL_FRAGMENT_SHADER, sources.fragment);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // The attributes' places are bound here, since the older dialects cannot name them in the shader.
  for (GLuint index = 0; const char* name : {"aPosition", "aNormal", "aUv"}) {
    glBindAttribLocation(program, index++, name);
  }
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw RendererFailure("the game's shaders failed to link: " + firstLine(log));
  }
  return program;
}

std::string glProgramShortfall(const ShaderSources& sources) {
  try {
    glDeleteProgram(buildGlProgram(sources));
  } catch (const RendererFailure& failure) {
    return failure.what();
  }
  return {};
}

}  // namespace engine
