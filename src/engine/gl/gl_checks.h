// OpenGL error checks for builds made with CIMERPAR_GL_CHECKS; in other builds they do nothing.
#pragma once

#include <string>

#include "engine_gl/gl_features.h"

namespace engine {

// Made on the current context, after the renderer's first GL call and before its first error can matter.
class GlChecks {
 public:
  // In a desktop debug context with KHR_debug, has the driver report errors as they happen, on this thread.
  explicit GlChecks(const GlContextFacts& facts);
  ~GlChecks();
  GlChecks(const GlChecks&) = delete;
  GlChecks& operator=(const GlChecks&) = delete;

  // Throws RendererFailure naming the frame when an OpenGL error has happened since the last check.
  void afterFrame(long frame);
  // Teardown cannot throw: prints the line and ends the process with status 1 instead.
  void atTeardown(long frame);

 private:
  std::string firstMessage_;  // from the driver's debug output, if it reports
  bool reporting_ = false;
};

}  // namespace engine
