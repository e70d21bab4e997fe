// The drawing back end's interface and the frame the engine hands it each RenderWorld.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/engine.h"
#include "engine/mesh.h"

namespace engine {

// How an entity meets the depth buffer, from its order: behind everything, depth-tested, over everything.
enum class Layer : std::uint8_t { Behind, Normal, Over };

struct DrawItem {
  Handle entity = 0;
  int order = 0;
  Mesh mesh = Mesh::Cube;
  Layer layer = Layer::Normal;
  std::uint32_t texture = 0;  // the renderer's texture id; 0 draws white
  bool useMipmaps = false;    // trilinear from the texture's mipmaps, else bilinear from its full size
  glm::mat4 clipFromModel{1.0f};
  glm::mat3 uvTransform{1.0f};   // applied to the mesh's uv as (u, v, 1)
  glm::vec3 towardCamera{0.0f};  // unit, in model space: faces along it show their exact colours
  glm::vec3 towardLight{0.0f};   // unit, in model space; zero without a light
};

struct Frame {
  geometry::PictureFit fit;      // the picture everything counts in, and where it shows in the drawable
  geometry::PixelRect viewport;  // in the picture's pixels; empty when there is no camera: only cleared
  std::vector<DrawItem> items;   // in drawing order
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The largest texture side the renderer takes; larger pictures are scaled down before they reach it.
  virtual int maxTextureSide() const = 0;
  // Returns the new texture's id (never 0); mipmapped ones get their mipmaps built.
  virtual std::uint32_t addTexture(const Picture& picture, bool mipmapped) = 0;
  // Replaces all pixels of a texture made without mipmaps; same size, top row first.
  virtual void updateTexture(std::uint32_t id, int width, int height, const std::uint32_t* pixels) = 0;
  // Clears the whole drawable to black and draws the items into the back buffer, the picture's viewport
  // mapped into the display area.
  virtual void render(const Frame& frame) = 0;
};

}  // namespace engine
