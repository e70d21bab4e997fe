// The one shader program the OpenGL renderer draws everything with.
#pragma once

#include <string>

#include "engine_gl/gl_features.h"

namespace engine {

struct ShaderSources {
  std::string vertex;
  std::string fragment;
};

// The game's own shaders in a dialect, exactly as the driver gets them. Attributes: 0 aPosition, 1 aNormal,
// 2 aUv (bound by buildGlProgram). Uniforms: uClipFromModel, uUv, uTowardCamera, uTowardLight, uPicture
// (texture unit 0).
ShaderSources gameShaders(ShaderDialect dialect);

// Compiles and links them on the current context; throws RendererFailure with one line naming the stage
// and the first line of its log when that fails.
unsigned int buildGlProgram(const ShaderSources& sources);

// Builds them on the current context and throws the program away: why they do not build, or empty.
std::string glProgramShortfall(const ShaderSources& sources);

}  // namespace engine
