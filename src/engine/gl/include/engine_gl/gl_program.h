// The one shader program the OpenGL renderer draws everything with.
#pragma once

namespace engine {

struct ShaderSources {
  const char* vertex;
  const char* fragment;
};

// The game's own shaders. Attributes: 0 position, 1 normal, 2 uv. Uniforms: uClipFromModel, uUv,
// uTowardCamera, uTowardLight, uPicture (texture unit 0).
ShaderSources gameShaders();

// Compiles and links them on the current context; throws RendererFailure with one line naming the stage
// and the first line of its log when that fails.
unsigned int buildGlProgram(const ShaderSources& sources);

}  // namespace engine
