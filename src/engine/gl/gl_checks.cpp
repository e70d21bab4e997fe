// OpenGL error checks: the driver's debug output where there is one, else glGetError once a frame.
#include "gl_checks.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine_gl/gl_api.h"

namespace engine {

#ifdef CIMERPAR_GL_CHECKS

namespace {

#if CIMERPAR_DESKTOP_GL
void GLAPIENTRY onDebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                               const void* self) {
  // Performance hints and the like are not errors.
  if (type != GL_DEBUG_TYPE_ERROR && type != GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR) return;
  auto& first = *static_cast<std::string*>(const_cast<void*>(self));
  if (first.empty()) first = std::string(message).substr(0, std::string(message).find('\n'));
}
#endif

const char* errorName(GLenum code) {
  switch (code) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "an OpenGL error";
  }
}

}  // namespace

GlChecks::GlChecks(const GlContextFacts& facts) {
  // Older and ES contexts have no context flags to ask, or their debug calls carry a suffix, and a browser
  // has no debug context: they are checked with glGetError alone.
#if CIMERPAR_DESKTOP_GL
  if (facts.version.es || !facts.debugContext) return;
  if (facts.version.number() < 43 && !facts.extensions.contains("GL_KHR_debug")) return;
  glEnable(GL_DEBUG_OUTPUT);
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glDebugMessageCallback(onDebugMessage, &firstMessage_);
  reporting_ = true;
#else
  (void)facts;
#endif
}

GlChecks::~GlChecks() {
  if (!reporting_) return;
#if CIMERPAR_DESKTOP_GL
  glDebugMessageCallback(nullptr, nullptr);
#endif
}

void GlChecks::afterFrame(long frame) {
  // Drains the error flags; a lost context may report forever, so only a few are read.
  std::string codes;
  for (int i = 0; i < 8; ++i) {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) break;
    codes += (codes.empty() ? "" : ", ") + std::string(errorName(code));
  }
  if (codes.empty() && firstMessage_.empty()) return;
  const std::string what = firstMessage_.empty() ? codes : firstMessage_;
  firstMessage_.clear();
  throw RendererFailure("OpenGL error in frame " + std::to_string(frame) + ": " + what);
}

void GlChecks::atTeardown(long frame) {
  try {
    afterFrame(frame);
  } catch (const RendererFailure& failure) {
    std::fprintf(stderr, "cimerpar: %s (at teardown)\n", failure.what());
    std::_Exit(1);
  }
}

#else

GlChecks::GlChecks(const GlContextFacts&) {}
GlChecks::~GlChecks() {}
void GlChecks::afterFrame(long) {}
void GlChecks::atTeardown(long) {}

#endif

}  // namespace engine
