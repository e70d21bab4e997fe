// Where a layer's items can reach on screen, from their meshes' corners.
#include "engine/layer_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Projects each mesh corner to viewport pixels and grows one box around them all; the triangles
// lie within their corners' box as long as every w is positive.
geometry::PixelRect layerBounds(const Frame& frame, Layer layer, int width, int height) {
  const geometry::PixelRect whole{0, 0, width, height};
  // Inverted infinite bounds let the first corner set all four sides, and stay inverted if no item
  // matches.
  float left = std::numeric_limits<float>::infinity();
  float bottom = left;
  float right = -left;
  float top = -left;
  for (const DrawItem& item : frame.items) {
    if (item.layer != layer) continue;
    for (const Vertex& vertex : meshVertices(item.mesh)) {
      const glm::vec4 clip = item.clipFromModel * glm::vec4(vertex.position, 1.0f);
      // Clipping at the near plane can put the drawn part anywhere: count on nothing.
      if (!(clip.w > 0.0f)) return whole;
      // Maps -1..1 to 0..width: with width 200, x/w = 0.5 gives 150.
      const float x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(width);
      const float y = (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(height);
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::min(bottom, y);
      top = std::max(top, y);
    }
  }
  if (left > right) return {};
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top)) {
    return whole;
  }
  // Clamping comes before the cast, since converting a float outside int's range is undefined.
  const auto clamped = [](float value, int side) {
    return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(side)));
  };
  // With width 100, 10.4 to 20.2 becomes 9 to 22; a box wholly off one side collapses to zero
  // size.
  const int x0 = clamped(std::floor(left) - 1.0f, width);
  const int x1 = clamped(std::ceil(right) + 1.0f, width);
  const int y0 = clamped(std::floor(bottom) - 1.0f, height);
  const int y1 = clamped(std::ceil(top) + 1.0f, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
