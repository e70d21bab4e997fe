// Everything one Engine holds, in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/renderer.h"
#include "entity_store.h"
#include "texture_store.h"

namespace engine {

struct EngineState {
  EngineConfig config;
  std::unique_ptr<Renderer> renderer;  // set by Graphics3D when there is a factory
  int pictureWidth = 0;                // Graphics3D's size: the picture everything counts in
  int pictureHeight = 0;
  Handle lastHandle = 0;  // entities and textures share one count, so handles never meet
  EntityStore entities;
  TextureStore textures;
  std::vector<std::string> loadLog;  // each picture once, as first asked for
  std::size_t loadCalls = 0;
  Frame frame;  // reused by every RenderWorld so drawing does not allocate

  Handle newHandle() { return ++lastHandle; }

  // What `handle` names for `call`: null where it names nothing the call can act on, which strict mode
  // refuses with a HandleError instead.
  Entity* entityFor(const char* call, Handle handle);
  const Entity* entityFor(const char* call, Handle handle) const;
  Entity* entityOfKindFor(const char* call, Handle handle, EntityKind kind);
  const Entity* entityOfKindFor(const char* call, Handle handle, EntityKind kind) const;
  TextureRecord* textureFor(const char* call, Handle handle);
  // A parent of 0 is none; any other must be live, or the entity is made without one.
  void checkParent(const char* call, Handle parent) const;
};

// Engine's own name for it is private, so helpers outside the class take an EngineState.
struct Engine::State : EngineState {};

}  // namespace engine
