// The OpenGL 3.3 core renderer, for EngineConfig::makeRenderer; it draws on the context current when made.
#pragma once

#include <memory>

#include "engine/renderer.h"
#include "engine_gl/gl_program.h"

namespace engine {

// Throws RendererFailure when the game's shaders do not build.
std::unique_ptr<Renderer> makeGlRenderer();
// The same from other shaders: tests feed it broken ones.
std::unique_ptr<Renderer> makeGlRendererFrom(const ShaderSources& shaders);

}  // namespace engine
