// Where entities are in the world: their frames and the matrices their meshes are drawn and picked with.
#pragma once

#include <glm/glm.hpp>

#include "entity_store.h"

namespace engine {

// The entity's frame in world space: its parents' frames, its position and rotation, no scale.
glm::mat4 worldFrame(const EntityStore& store, const Entity& entity);

// The frame of the parent, identity for none.
glm::mat4 parentFrame(const EntityStore& store, const Entity& entity);

// The frame the entity's mesh is drawn in: its world frame, or for a sprite the given camera frame's
// axes at the sprite's place.
glm::mat4 meshFrame(const EntityStore& store, const Entity& entity, const glm::mat4& cameraFrame);

// Model to world for the entity's mesh: its mesh frame with its scale.
glm::mat4 meshToWorld(const EntityStore& store, const Entity& entity, const glm::mat4& cameraFrame);

}  // namespace engine
