// The one shader program the OpenGL renderer draws everything with.
#pragma once

namespace engine {

// Compiles and links it on the current context; throws std::runtime_error with the log when that fails.
// Attributes: 0 position, 1 normal, 2 uv. Uniforms: uClipFromModel, uUv, uTowardCamera, uTowardLight,
// uPicture (texture unit 0).
unsigned int buildGlProgram();

}  // namespace engine
