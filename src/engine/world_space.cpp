// Where entities are in the world: frames from the parent chain, mesh matrices with scale and billboards.
#include "world_space.h"

#include <glm/gtc/matrix_transform.hpp>

#include "rotation.h"

namespace engine {

// Calls worldFrame, which calls back here, climbing until no parent is found; a loop in the parent
// chain would never end.
glm::mat4 parentFrame(const EntityStore& store, const Entity& entity) {
  const Entity* parent = store.find(entity.parent);
  return parent ? worldFrame(store, *parent) : glm::mat4(1.0f);
}

glm::mat4 worldFrame(const EntityStore& store, const Entity& entity) {
  glm::mat4 local(rotationOf(entity.angles));
  // Set beside the rotation, so a point is turned first and then moved.
  local[3] = glm::vec4(entity.position, 1.0f);
  return parentFrame(store, entity) * local;
}

glm::mat4 meshFrame(const EntityStore& store, const Entity& entity, const glm::mat4& cameraFrame) {
  glm::mat4 frame = worldFrame(store, entity);
  if (entity.kind == EntityKind::Sprite) {
    // Saved before the camera's frame overwrites it, so the sprite faces with the camera but stays
    // put.
    const glm::vec4 place = frame[3];
    frame = cameraFrame;
    frame[3] = place;
  }
  return frame;
}

// The scale multiplies on the right, so it stretches the mesh along its own axes before the turn.
glm::mat4 meshToWorld(const EntityStore& store, const Entity& entity, const glm::mat4& cameraFrame) {
  return glm::scale(meshFrame(store, entity, cameraFrame), entity.scale);
}

}  // namespace engine
