// The Engine's life: start, the graphics mode, world steps, drawing and inspection.
#include "engine/engine.h"

#include "engine_state.h"
#include "frame_builder.h"
#include "picture_scaling.h"

namespace engine {

namespace {

void handToRenderer(EngineState& s, TextureRecord& texture) {
  // A picture larger than the renderer takes goes up shrunk to fit, never refused.
  const Picture fitted = fittedToSide(std::move(texture.waiting), s.renderer->maxTextureSide());
  texture.width = fitted.width;
  texture.height = fitted.height;
  texture.rendererId = s.renderer->addTexture(fitted, texture.mipmapped);
  texture.waiting = Picture{};
}

// A picture reaches the renderer when something first shows it, so start-up costs little more than
// decoding the pictures, and pictures never shown cost no texture memory.
void handOverPicturesOnShow(EngineState& s) {
  for (const Entity& entity : s.entities.slots()) {
    if (entity.handle == 0 || entity.texture == 0) continue;
    const auto it = s.textures.records.find(entity.texture);
    if (it != s.textures.records.end() && it->second.rendererId == 0) handToRenderer(s, it->second);
  }
}

}  // namespace

Engine::Engine(EngineConfig config) : state_(std::make_unique<State>()) {
  state_->config = std::move(config);
}

Engine::~Engine() = default;

void Engine::Graphics3D(int width, int height, int, int, int) {
  EngineState& s = *state_;
  s.pictureWidth = width;
  s.pictureHeight = height;
  if (!s.config.makeRenderer || s.renderer) return;
  s.renderer = s.config.makeRenderer();
  // Buffers made before the renderer started go to it now; pictures wait until they are first shown.
  for (auto& [handle, texture] : s.textures.records) {
    if (!texture.mipmapped) handToRenderer(s, texture);
  }
}

// Nothing in the world moves by itself.
void Engine::UpdateWorld(float) {}

void Engine::RenderWorld() {
  EngineState& s = *state_;
  if (!s.renderer) return;
  handOverPicturesOnShow(s);
  const geometry::PixelSize picture{s.pictureWidth, s.pictureHeight};
  const geometry::PictureFit fit =
      s.config.pictureFit ? s.config.pictureFit() : geometry::fitPicture(picture, picture);
  buildFrame(s.entities, s.textures, fit, s.frame);
  s.renderer->render(s.frame);
}

std::size_t Engine::liveEntityCount() const { return state_->entities.size(); }

std::size_t Engine::textureCount() const { return state_->textures.records.size(); }

bool Engine::entityExists(Handle entity) const { return state_->entities.find(entity) != nullptr; }

const std::vector<std::string>& Engine::loadLog() const { return state_->loadLog; }

std::size_t Engine::loadCallCount() const { return state_->loadCalls; }

}  // namespace engine
