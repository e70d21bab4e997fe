// Turning the live entities into the renderer's frame: matrices, shading directions, drawing order.
#pragma once

#include "engine/entity_store.h"
#include "engine/renderer.h"
#include "engine/texture_store.h"

namespace engine {

// Fills the frame (reusing its storage) as seen by the first live camera. Cubes and sprites are drawn;
// higher orders first, ties in creation order. With no camera the frame has no viewport and no items.
void buildFrame(const EntityStore& entities, const TextureStore& textures, int windowWidth, int windowHeight,
                Frame& frame);

// Texture coordinates turned by the angle about the picture's centre.
glm::mat3 uvTurn(float degrees);

}  // namespace engine
