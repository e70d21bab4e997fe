// The OpenGL 3.3 core renderer, for EngineConfig::makeRenderer; it draws on the context current when made.
#pragma once

#include <memory>

#include "engine/renderer.h"

namespace engine {

std::unique_ptr<Renderer> makeGlRenderer();

}  // namespace engine
