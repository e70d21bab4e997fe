// The live entities: records in reusable slots, found by handle.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/renderer.h"

namespace engine {

enum class EntityKind : std::uint8_t { Pivot, Camera, Light, Cube, Sprite };

struct Entity {
  Handle handle = 0;  // 0: a free slot
  EntityKind kind = EntityKind::Pivot;
  Handle parent = 0;
  std::vector<Handle> children;
  glm::vec3 position{0.0f};  // in the parent's space
  glm::vec3 angles{0.0f};    // pitch, yaw, roll in degrees, exactly as set
  glm::vec3 scale{1.0f};     // of the entity's own mesh; children are not scaled
  Handle texture = 0;
  int order = 0;
  bool pickable = false;
  // Cameras only.
  float nearDistance = 1.0f;
  float farDistance = 1000.0f;
  geometry::PixelRect viewport;  // width 0: the whole window
};

class EntityStore {
 public:
  Entity* find(Handle handle);
  const Entity* find(Handle handle) const;
  // Adds a record (reusing a free slot) and links it under its parent when that is live.
  Entity& add(Handle handle, EntityKind kind, Handle parent);
  // Removes the entity and all its descendants.
  void remove(Handle handle);
  std::size_t size() const { return index_.size(); }
  // Every slot, free ones with handle 0 included.
  const std::vector<Entity>& slots() const { return slots_; }

 private:
  std::vector<Entity> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<Handle, std::uint32_t> index_;
};

}  // namespace engine
