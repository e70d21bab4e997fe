// Loading pictures (cached by path), blank textures for buffers, their turn and their pixels.
#include <algorithm>

#include "engine/engine.h"
#include "engine_state.h"

namespace engine {

namespace {

// Gives the picture a new handle and a record of its size. The pixels then go to a running
// renderer, wait in the record, or are dropped when no renderer can be made.
Handle addTexture(EngineState& s, Picture picture, bool mipmapped) {
  const Handle handle = s.newHandle();
  TextureRecord& texture = s.textures.records[handle];
  texture.width = picture.width;
  texture.height = picture.height;
  texture.mipmapped = mipmapped;
  // Pictures wait for their first showing (RenderWorld); buffers go to the renderer at once.
  if (s.renderer && !mipmapped) {
    texture.rendererId = s.renderer->addTexture(picture, mipmapped);
  } else if (s.config.makeRenderer) {
    texture.waiting = std::move(picture);
  }
  return handle;
}

}  // namespace

// Every picture is drawn opaque, so the flags change nothing.
Handle Engine::LoadTexture(const std::string& path, int) {
  EngineState& s = *state_;
  ++s.loadCalls;
  const std::string resolved = picturePath(s.config.pictureRoot, path);
  // Keyed by the resolved path, so two spellings that resolve alike share one handle. Placeholders
  // are kept here too: a picture that failed to decode is not tried again.
  if (const auto it = s.textures.byPath.find(resolved); it != s.textures.byPath.end()) return it->second;
  s.loadLog.push_back(path);
  const Handle handle = addTexture(s, decodeOrPlaceholder(s.config.decoder, resolved), true);
  s.textures.byPath.emplace(resolved, handle);
  return handle;
}

const std::string& Engine::pictureRoot() const { return state_->config.pictureRoot; }

// Gives 0, and makes no record, for a side that is not positive or is above kMaxPictureSide. The
// last two arguments are ignored.
Handle Engine::CreateTexture(int width, int height, int, int) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return 0;
  Picture blank{width, height, std::vector<std::uint32_t>(pixelCount(width, height))};
  return addTexture(*state_, std::move(blank), false);
}

// Sets the turn outright; it does not add to the earlier one.
void Engine::RotateTexture(Handle texture, float angle) {
  if (TextureRecord* record = state_->textureFor("RotateTexture", texture)) record->rotation = angle;
}

float Engine::textureRotation(Handle texture) const {
  const auto it = state_->textures.records.find(texture);
  return it == state_->textures.records.end() ? 0.0f : it->second.rotation;
}

// `pixels` must hold the texture's full width times height, as no length is passed to check
// against.
void Engine::BufferToTex(Handle texture, const std::uint32_t* pixels, int) {
  TextureRecord* found = state_->textureFor("BufferToTex", texture);
  if (!found || !pixels) return;
  TextureRecord& record = *found;
  if (state_->renderer) {
    const std::size_t count = pixelCount(record.width, record.height);
    // `updated` starts empty, so the lengths differ on the first call and that one goes up even if
    // the buffer is blank.
    if (std::equal(pixels, pixels + count, record.updated.begin(), record.updated.end())) return;
    state_->renderer->updateTexture(record.rendererId, record.width, record.height, pixels);
    record.updated.assign(pixels, pixels + count);
  } else if (!record.waiting.pixels.empty()) {
    // Until a renderer runs, each call overwrites the waiting pixels, so the last buffer wins.
    record.waiting.pixels.assign(pixels, pixels + record.waiting.pixels.size());
  }
}

}  // namespace engine
