// A renderer that keeps what the engine hands it, so tests can see frames and texture uploads headless.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/renderer.h"

namespace engine::testing {

struct RecordedTexture {
  Picture picture;
  bool mipmapped = false;
  int updates = 0;
  const std::uint32_t* handedPixels = nullptr;  // where the engine's own copy of the pixels lay
};

// What the renderer saw; it outlives the engine that owns the renderer.
struct Recording {
  std::map<std::uint32_t, RecordedTexture> textures;
  std::vector<Frame> frames;
};

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(std::shared_ptr<Recording> recording, int maxSide = kMaxPictureSide)
      : recording_(std::move(recording)), maxSide_(maxSide) {}

  int maxTextureSide() const override { return maxSide_; }

  std::uint32_t addTexture(const Picture& picture, bool mipmapped) override {
    const auto id = static_cast<std::uint32_t>(recording_->textures.size() + 1);
    recording_->textures[id] = {picture, mipmapped, 0, picture.pixels.data()};
    return id;
  }
  void updateTexture(std::uint32_t id, int width, int height, const std::uint32_t* pixels) override {
    RecordedTexture& texture = recording_->textures.at(id);
    texture.picture.pixels.assign(
        pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ++texture.updates;
  }
  void render(const Frame& frame) override { recording_->frames.push_back(frame); }

 private:
  std::shared_ptr<Recording> recording_;
  int maxSide_;
};

// A config whose renderer records into the given recording.
// `maxSide`: the largest texture side the renderer says it takes.
inline EngineConfig recordingConfig(const std::shared_ptr<Recording>& recording, PictureDecoder decoder = {},
                                    int maxSide = kMaxPictureSide) {
  EngineConfig config;
  config.decoder = std::move(decoder);
  config.makeRenderer = [recording, maxSide] {
    return std::make_unique<RecordingRenderer>(recording, maxSide);
  };
  return config;
}

}  // namespace engine::testing
