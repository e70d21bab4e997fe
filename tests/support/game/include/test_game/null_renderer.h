// A renderer that draws nothing, so headless games still build every frame through the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/renderer.h"

namespace test_support {

class NullRenderer : public engine::Renderer {
 public:
  int maxTextureSide() const override { return engine::kMaxPictureSide; }
  std::uint32_t addTexture(const engine::Picture&, bool) override { return ++lastId_; }
  // Reads the pixels as a real renderer would, so the sanitizers see a buffer shorter than the texture.
  void updateTexture(std::uint32_t, int width, int height, const std::uint32_t* pixels) override {
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  void render(const engine::Frame&) override {}

 private:
  std::uint32_t lastId_ = 0;
  std::vector<std::uint32_t> pixels_;
};

inline engine::RendererFactory nullRendererFactory() {
  return [] { return std::make_unique<NullRenderer>(); };
}

}  // namespace test_support
