// Finding what a handle names for a call: quietly nothing, or in strict mode an error naming both.
#include <string>

#include "engine_state.h"

namespace engine {

namespace {

const char* kindName(EntityKind kind) {
  switch (kind) {
    case EntityKind::Pivot:
      return "pivot";
    case EntityKind::Camera:
      return "camera";
    case EntityKind::Light:
      return "light";
    case EntityKind::Cube:
      return "cube";
    case EntityKind::Sprite:
      return "sprite";
  }
  return "entity";
}

// Builds the one-line message, such as "EntityX: handle 7 names no live entity", and never
// returns, so code after a call to it runs only when nothing was refused.
[[noreturn]] void refuse(const char* call, Handle handle, const std::string& why) {
  throw HandleError(std::string(call) + ": handle " + std::to_string(handle) + " " + why);
}

// Hands `found` back unchanged; the strict setting only decides whether a null throws here or
// reaches the caller as null.
const Entity* checkedEntity(const EngineState& s, const char* call, Handle handle, const Entity* found) {
  if (!found && s.config.strict) refuse(call, handle, "names no live entity");
  return found;
}

const Entity* checkedKind(const EngineState& s, const char* call, Handle handle, const Entity* found,
                          EntityKind kind) {
  // A null or a matching kind is settled by checkedEntity, so past this line `found` is non-null
  // and of the wrong kind, and its kind can be read for the message.
  if (!found || found->kind == kind) return checkedEntity(s, call, handle, found);
  if (s.config.strict) {
    refuse(call, handle, std::string("is a ") + kindName(found->kind) + ", not a " + kindName(kind));
  }
  return nullptr;
}

}  // namespace

Entity* EngineState::entityFor(const char* call, Handle handle) {
  Entity* found = entities.find(handle);
  // Called only for its throw in strict mode; its const result is dropped and the mutable pointer
  // returned instead.
  checkedEntity(*this, call, handle, found);
  return found;
}

const Entity* EngineState::entityFor(const char* call, Handle handle) const {
  return checkedEntity(*this, call, handle, entities.find(handle));
}

Entity* EngineState::entityOfKindFor(const char* call, Handle handle, EntityKind kind) {
  Entity* found = entities.find(handle);
  // The checked result serves as a yes or no, which lets the mutable `found` be returned without
  // casting const away.
  return checkedKind(*this, call, handle, found, kind) ? found : nullptr;
}

const Entity* EngineState::entityOfKindFor(const char* call, Handle handle, EntityKind kind) const {
  return checkedKind(*this, call, handle, entities.find(handle), kind);
}

TextureRecord* EngineState::textureFor(const char* call, Handle handle) {
  const auto it = textures.records.find(handle);
  if (it != textures.records.end()) return &it->second;
  if (config.strict) refuse(call, handle, "names no texture");
  return nullptr;
}

void EngineState::checkParent(const char* call, Handle parent) const {
  // 0 stands for no parent, so it must not be looked up. Outside strict mode a dead parent passes
  // without a sign, as the lookup's result is dropped.
  if (parent != 0) entityFor(call, parent);
}

}  // namespace engine
