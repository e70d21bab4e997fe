// The live entities: records in reusable slots, so create/free cycles keep memory flat.
#include "entity_store.h"

#include <algorithm>

namespace engine {

Entity* EntityStore::find(Handle handle) {
  const auto it = index_.find(handle);
  return it == index_.end() ? nullptr : &slots_[it->second];
}

const Entity* EntityStore::find(Handle handle) const {
  const auto it = index_.find(handle);
  return it == index_.end() ? nullptr : &slots_[it->second];
}

Entity& EntityStore::add(Handle handle, EntityKind kind, Handle parent) {
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  index_.emplace(handle, slot);
  if (Entity* up = find(parent)) up->children.push_back(handle);

  Entity& entity = slots_[slot];
  entity = Entity{};
  entity.handle = handle;
  entity.kind = kind;
  entity.parent = find(parent) ? parent : 0;
  return entity;
}

void EntityStore::remove(Handle handle) {
  Entity* entity = find(handle);
  if (!entity) return;
  if (Entity* up = find(entity->parent)) std::erase(up->children, handle);
  // Children are taken first: removing them unlinks each from this list.
  while (!entity->children.empty()) remove(entity->children.back());
  const std::uint32_t slot = index_.at(handle);
  slots_[slot] = Entity{};
  index_.erase(handle);
  freeSlots_.push_back(slot);
}

}  // namespace engine
