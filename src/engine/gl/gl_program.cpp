// The one shader program: textured, with faces towards the camera at their exact colours.
#include "engine_gl/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/engine.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uClipFromModel;
uniform mat3 uUv;
uniform vec3 uTowardCamera;
uniform vec3 uTowardLight;
out vec2 vUv;
flat out float vShade;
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

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
flat in float vShade;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() {
  fragColour = vec4(texture(uPicture, vUv).rgb * vShade, 1.0);
}
)";

// The first line of a compiler's or linker's log: enough to say what went wrong on one line.
std::string firstLine(const char* log) {
  std::string line(log);
  line = line.substr(0, line.find('\n'));
  return line.empty() ? "no log" : line;
}

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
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

ShaderSources gameShaders() { return {kVertexShader, kFragmentShader}; }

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

}  // namespace engine
