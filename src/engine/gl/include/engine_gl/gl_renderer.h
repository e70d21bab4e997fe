// The OpenGL renderer, for EngineConfig::makeRenderer; it draws on the context current when made.
#pragma once

#include <memory>

#include "engine/renderer.h"
#include "engine_gl/gl_features.h"
#include "engine_gl/gl_program.h"

namespace engine {

// On OpenGL 2.1 or later, or OpenGL ES 2.0 or later, using what the context offers as `facts` (read from it
// by readGlContextFacts) say (only its version's core features when the target is forced). Throws
// RendererFailure when the game's shaders do not build.
std::unique_ptr<Renderer> makeGlRenderer(const GlTarget& target, const GlContextFacts& facts);
// The same from other shaders: tests feed it broken ones.
std::unique_ptr<Renderer> makeGlRendererFrom(const GlTarget& target, const GlContextFacts& facts,
                                             const ShaderSources& shaders);

}  // namespace engine
