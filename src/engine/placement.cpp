// Placing entities: position, angles and scale, as set and as seen in the world.
#include "engine/engine.h"
#include "engine_state.h"
#include "rotation.h"
#include "world_space.h"

namespace engine {

namespace {

// Closer than this, a target is taken to stand where the entity stands.
constexpr float kSameSpot = 1e-5f;

// The fourth column of a frame is its translation, so this counts the turns and positions of the
// whole parent chain.
glm::vec3 worldPosition(const EntityStore& store, const Entity& entity) {
  return glm::vec3(worldFrame(store, entity)[3]);
}

}  // namespace

// The stored position is in the parent's space, so a global place is converted once, here; if the
// parent moves later, the entity goes with it.
void Engine::PositionEntity(Handle entity, float x, float y, float z, int global) {
  Entity* e = state_->entityFor("PositionEntity", entity);
  if (!e) return;
  const glm::vec3 place(x, y, z);
  // The w of 1 makes the inverse undo the parent's position as well as its turn: under an unturned
  // parent at x 10, global x 12 is stored as 2.
  e->position =
      global ? glm::vec3(glm::inverse(parentFrame(state_->entities, *e)) * glm::vec4(place, 1.0f)) : place;
}

// The step runs along the entity's own turned axes and lands in the parent's space: at yaw 90, a z
// step of 1 takes 1 from x.
void Engine::MoveEntity(Handle entity, float x, float y, float z) {
  if (Entity* e = state_->entityFor("MoveEntity", entity))
    e->position += rotationOf(e->angles) * glm::vec3(x, y, z);
}

// Adds angle by angle rather than composing two rotations, and sums are not wrapped: two yaw turns
// of 270 are kept as 540.
void Engine::TurnEntity(Handle entity, float pitch, float yaw, float roll, int) {
  if (Entity* e = state_->entityFor("TurnEntity", entity)) e->angles += glm::vec3(pitch, yaw, roll);
}

void Engine::RotateEntity(Handle entity, float pitch, float yaw, float roll, int) {
  if (Entity* e = state_->entityFor("RotateEntity", entity)) e->angles = {pitch, yaw, roll};
}

// Turns the entity's +z towards the target and takes roll as given. Nothing changes unless both
// handles are found.
void Engine::PointEntity(Handle entity, Handle target, float roll) {
  const EntityStore& store = state_->entities;
  Entity* e = state_->entityFor("PointEntity", entity);
  const Entity* t = state_->entityFor("PointEntity", target);
  if (!e || !t) return;
  // Taken in world space because the two entities may have different parents, which makes their
  // stored positions not comparable.
  const glm::vec3 worldDirection = worldPosition(store, *t) - worldPosition(store, *e);
  // A target on top of the entity gives no direction: aiming at it would turn the entity level.
  if (glm::length(worldDirection) < kSameSpot) return;
  // Angles are kept in the parent's space: undo the parent's turn (its frame has no scale).
  const glm::vec3 direction = glm::transpose(glm::mat3(parentFrame(store, *e))) * worldDirection;
  // A direction of (1, 0, 0) gives pitch 0 and yaw -90, which rotationOf turns back into +z along
  // +x.
  const glm::vec2 aim = aimAngles(direction);
  e->angles = {aim.x, aim.y, roll};
}

// Scale is left out of worldFrame, so it neither stretches nor shifts the entity's children.
void Engine::ScaleEntity(Handle entity, float x, float y, float z, int) {
  if (Entity* e = state_->entityFor("ScaleEntity", entity)) e->scale = {x, y, z};
}

void Engine::ScaleSprite(Handle sprite, float x, float y) {
  if (Entity* e = state_->entityOfKindFor("ScaleSprite", sprite, EntityKind::Sprite)) e->scale = {x, y, 1.0f};
}

// Without global this is the stored value, relative to the parent. An entity that is not found
// reads as 0, just like one standing at 0.
float Engine::EntityX(Handle entity, int global) const {
  const Entity* e = state_->entityFor("EntityX", entity);
  if (!e) return 0.0f;
  return global ? worldPosition(state_->entities, *e).x : e->position.x;
}

float Engine::EntityY(Handle entity, int global) const {
  const Entity* e = state_->entityFor("EntityY", entity);
  if (!e) return 0.0f;
  return global ? worldPosition(state_->entities, *e).y : e->position.y;
}

float Engine::EntityZ(Handle entity, int global) const {
  const Entity* e = state_->entityFor("EntityZ", entity);
  if (!e) return 0.0f;
  return global ? worldPosition(state_->entities, *e).z : e->position.z;
}

// Gives the angle as stored, relative to the parent and possibly beyond 360 after turns.
float Engine::EntityPitch(Handle entity, int) const {
  const Entity* e = state_->entityFor("EntityPitch", entity);
  return e ? e->angles.x : 0.0f;
}

float Engine::EntityYaw(Handle entity, int) const {
  const Entity* e = state_->entityFor("EntityYaw", entity);
  return e ? e->angles.y : 0.0f;
}

float Engine::EntityRoll(Handle entity, int) const {
  const Entity* e = state_->entityFor("EntityRoll", entity);
  return e ? e->angles.z : 0.0f;
}

// Measured between world positions, so parents count but scale does not. A result of 0 can also
// mean that a handle was not found.
float Engine::EntityDistance(Handle a, Handle b) const {
  const EntityStore& store = state_->entities;
  const Entity* first = state_->entityFor("EntityDistance", a);
  const Entity* second = state_->entityFor("EntityDistance", b);
  if (!first || !second) return 0.0f;
  return glm::distance(worldPosition(store, *first), worldPosition(store, *second));
}

}  // namespace engine
