// Making and freeing entities and setting what they show, how they are drawn and picked.
#include "camera_view.h"
#include "engine/engine.h"
#include "engine_state.h"
#include "picking.h"
#include "world_space.h"

namespace engine {

namespace {

Handle create(EngineState& s, const char* call, EntityKind kind, Handle parent) {
  s.checkParent(call, parent);
  const Handle handle = s.newHandle();
  s.entities.add(handle, kind, parent);
  return handle;
}

}  // namespace

Handle Engine::CreateCamera(Handle parent) {
  return create(*state_, "CreateCamera", EntityKind::Camera, parent);
}
Handle Engine::CreatePivot(Handle parent) {
  return create(*state_, "CreatePivot", EntityKind::Pivot, parent);
}
// Every light is directional, shining along its +z.
Handle Engine::CreateLight(int, Handle parent) {
  return create(*state_, "CreateLight", EntityKind::Light, parent);
}
Handle Engine::CreateCube(Handle parent) { return create(*state_, "CreateCube", EntityKind::Cube, parent); }
Handle Engine::CreateSprite(Handle parent) {
  return create(*state_, "CreateSprite", EntityKind::Sprite, parent);
}

void Engine::FreeEntity(Handle entity) {
  if (state_->entityFor("FreeEntity", entity)) state_->entities.remove(entity);
}

void Engine::CameraRange(Handle camera, float nearDistance, float farDistance) {
  if (Entity* e = state_->entityOfKindFor("CameraRange", camera, EntityKind::Camera)) {
    e->nearDistance = nearDistance;
    e->farDistance = farDistance;
  }
}

void Engine::CameraViewport(Handle camera, int x, int y, int width, int height) {
  if (Entity* e = state_->entityOfKindFor("CameraViewport", camera, EntityKind::Camera))
    e->viewport = {x, y, width, height};
}

void Engine::EntityOrder(Handle entity, int order) {
  if (Entity* e = state_->entityFor("EntityOrder", entity)) e->order = order;
}

void Engine::EntityTexture(Handle entity, Handle texture, int, int) {
  Entity* e = state_->entityFor("EntityTexture", entity);
  if (e && (texture == 0 || state_->textureFor("EntityTexture", texture))) e->texture = texture;
}

Handle Engine::entityTexture(Handle entity) const {
  const Entity* e = state_->entities.find(entity);
  return e ? e->texture : 0;
}

// Every mode but 0 picks by the entity's triangles; every pickable entity hides those behind it.
void Engine::EntityPickMode(Handle entity, int mode, int) {
  if (Entity* e = state_->entityFor("EntityPickMode", entity)) e->pickable = mode != 0;
}

Handle Engine::CameraPick(Handle camera, float x, float y) {
  const EngineState& s = *state_;
  const Entity* cam = s.entityOfKindFor("CameraPick", camera, EntityKind::Camera);
  if (!cam) return 0;
  const geometry::PixelRect viewport = cameraViewport(*cam, s.pictureWidth, s.pictureHeight);
  if (viewport.width <= 0 || viewport.height <= 0) return 0;
  const glm::mat4 frame = worldFrame(s.entities, *cam);
  // The viewport's y counts down from the window's top, the pick's y up from its bottom.
  const float bottom = static_cast<float>(s.pictureHeight - viewport.y - viewport.height);
  return pickEntity(s.entities, frame,
                    cameraRay(frame, viewport, x - static_cast<float>(viewport.x), y - bottom));
}

}  // namespace engine
