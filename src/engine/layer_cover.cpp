// What the normal layer covers on screen: each item's reach, the faces it surely fills, and what is left.
#include "engine/layer_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

using geometry::PixelRect;

// Holes narrower than this save less than the extra draws around them cost.
constexpr int kSmallestHole = 16;

// How far inside a face's edges a pixel centre must lie to count as surely filled: far more than the
// rounding between this arithmetic and the rasteriser's.
constexpr float kSureInside = 0.5f;

struct Viewport {
  int width;
  int height;
};

// A model point in the viewport's pixels, or nothing when it is not in front of the camera (or, with
// `withinDepth`, not between the near and far planes, where it would be clipped away).
std::optional<glm::vec2> pixelOf(const DrawItem& item, const glm::vec3& point, Viewport viewport,
                                 bool withinDepth) {
  const glm::vec4 clip = item.clipFromModel * glm::vec4(point, 1.0f);
  if (!(clip.w > 0.0f)) return std::nullopt;
  if (withinDepth && !(clip.z >= -clip.w && clip.z <= clip.w)) return std::nullopt;
  const glm::vec2 pixel((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport.width),
                        (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport.height));
  if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return std::nullopt;
  return pixel;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of a to b.
float cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Where an item can draw: the convex hull of its corners on screen, counter-clockwise; nothing when a
// corner lies behind the camera, since clipping can then put the drawn part anywhere.
std::optional<std::vector<glm::vec2>> outlineOf(const DrawItem& item, Viewport viewport) {
  std::vector<glm::vec2> points;
  for (const Vertex& vertex : meshVertices(item.mesh)) {
    const auto pixel = pixelOf(item, vertex.position, viewport, false);
    if (!pixel) return std::nullopt;
    points.push_back(*pixel);
  }
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Andrew's monotone chain: the lower side left to right, then the upper side back.
  std::vector<glm::vec2> hull(2 * points.size());
  std::size_t size = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (size >= 2 && cross(hull[size - 2], hull[size - 1], points[i]) <= 0.0f) --size;
    hull[size++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = size + 1; i-- > 0;) {
    while (size >= lower && cross(hull[size - 2], hull[size - 1], points[i]) <= 0.0f) --size;
    hull[size++] = points[i];
  }
  hull.resize(size - 1);
  return hull;
}

// Whether a line along one of the outlines' edges keeps them apart, with room between them for every
// rounding: then no pixel centre lies in both.
bool apart(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  const auto separatedByAnEdgeOf = [](const std::vector<glm::vec2>& first,
                                      const std::vector<glm::vec2>& second) {
    for (std::size_t i = 0; i < first.size(); ++i) {
      const glm::vec2& from = first[i];
      const glm::vec2& to = first[(i + 1) % first.size()];
      const float length = glm::distance(from, to);
      if (!(length > 0.0f)) continue;
      // Every corner of `first` is on or left of its own edges; `second` wholly right of one, clear of it.
      const bool clear = std::all_of(second.begin(), second.end(), [&](const glm::vec2& point) {
        return cross(from, to, point) <= -kSureInside * length;
      });
      if (clear) return true;
    }
    return false;
  };
  if (a.size() < 3 || b.size() < 3) return false;
  return separatedByAnEdgeOf(a, b) || separatedByAnEdgeOf(b, a);
}

// The upright rectangle of whole pixels whose centres lie well inside the face as drawn; nothing for a face
// culled as turned away, one not wholly between the near and far planes, or one too slanted on screen.
std::optional<PixelRect> surelyFilled(const DrawItem& item, const MeshFace& face, Viewport viewport) {
  // Counter-clockwise seen from outside: the picture's right, then up.
  const std::array<glm::vec3, 4> model = {
      face.centre - face.right - face.up, face.centre + face.right - face.up,
      face.centre + face.right + face.up, face.centre - face.right + face.up};
  std::array<glm::vec2, 4> corner{};
  for (std::size_t i = 0; i < model.size(); ++i) {
    const auto pixel = pixelOf(item, model[i], viewport, true);
    if (!pixel) return std::nullopt;
    corner[i] = *pixel;
  }
  if (cross(corner[0], corner[1], corner[2]) <= 0.0f) return std::nullopt;

  // Between the two inner corners each way, a pixel in from them; then checked against every edge.
  std::array<float, 4> xs{};
  std::array<float, 4> ys{};
  for (std::size_t i = 0; i < corner.size(); ++i) {
    xs[i] = corner[i].x;
    ys[i] = corner[i].y;
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  const float x0 = std::ceil(xs[1] + 0.5f);
  const float x1 = std::floor(xs[2] - 1.5f) + 1.0f;
  const float y0 = std::ceil(ys[1] + 0.5f);
  const float y1 = std::floor(ys[2] - 1.5f) + 1.0f;
  if (x1 - x0 < kSmallestHole || y1 - y0 < kSmallestHole) return std::nullopt;
  const std::array<glm::vec2, 4> centres = {glm::vec2(x0 + 0.5f, y0 + 0.5f), glm::vec2(x1 - 0.5f, y0 + 0.5f),
                                            glm::vec2(x1 - 0.5f, y1 - 0.5f), glm::vec2(x0 + 0.5f, y1 - 0.5f)};
  for (std::size_t i = 0; i < corner.size(); ++i) {
    const glm::vec2& a = corner[i];
    const glm::vec2& b = corner[(i + 1) % corner.size()];
    const float length = glm::distance(a, b);
    for (const glm::vec2& centre : centres) {
      if (!(cross(a, b, centre) >= kSureInside * length)) return std::nullopt;
    }
  }
  const PixelRect filled = intersection(
      {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
      {0, 0, viewport.width, viewport.height});
  if (filled.empty()) return std::nullopt;
  return filled;
}

// The viewport less the holes, in bands from the bottom; a piece runs on up while the band above leaves
// the same columns open.
std::vector<PixelRect> piecesAround(const std::vector<PixelRect>& holes, Viewport viewport) {
  std::vector<int> edges = {0, viewport.height};
  for (const PixelRect& hole : holes) {
    edges.push_back(hole.y);
    edges.push_back(hole.y + hole.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<PixelRect> pieces;
  std::vector<PixelRect> growing;
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int bottom = edges[band];
    const int top = edges[band + 1];
    std::vector<std::pair<int, int>> covered;
    for (const PixelRect& hole : holes) {
      if (hole.y <= bottom && hole.y + hole.height >= top) covered.emplace_back(hole.x, hole.x + hole.width);
    }
    std::sort(covered.begin(), covered.end());
    std::vector<PixelRect> next;
    const auto open = [&](int from, int to) {
      if (to <= from) return;
      const auto same = std::find_if(growing.begin(), growing.end(), [&](const PixelRect& piece) {
        return piece.x == from && piece.width == to - from;
      });
      if (same != growing.end()) {
        next.push_back({from, same->y, to - from, top - same->y});
        growing.erase(same);
      } else {
        next.push_back({from, bottom, to - from, top - bottom});
      }
    };
    int from = 0;
    for (const auto& [left, right] : covered) {
      open(from, left);
      from = std::max(from, right);
    }
    open(from, viewport.width);
    pieces.insert(pieces.end(), growing.begin(), growing.end());
    growing = std::move(next);
  }
  pieces.insert(pieces.end(), growing.begin(), growing.end());
  return pieces;
}

}  // namespace

LayerCover layerCover(const Frame& frame, int width, int height) {
  const Viewport viewport{width, height};
  LayerCover cover;
  cover.alone.assign(frame.items.size(), false);
  std::vector<std::optional<std::vector<glm::vec2>>> outline(frame.items.size());
  std::vector<PixelRect> holes;
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (item.layer != Layer::Normal) continue;
    outline[i] = outlineOf(item, viewport);
    for (const MeshFace& face : meshFaces(item.mesh)) {
      if (const auto filled = surelyFilled(item, face, viewport)) holes.push_back(*filled);
    }
  }
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    if (frame.items[i].layer != Layer::Normal) continue;
    bool alone = true;
    for (std::size_t j = 0; j < frame.items.size() && alone; ++j) {
      alone = j == i || frame.items[j].layer != Layer::Normal ||
              (outline[i] && outline[j] && apart(*outline[i], *outline[j]));
    }
    cover.alone[i] = alone;
    cover.depthTested = cover.depthTested || !cover.alone[i];
  }
  cover.showing = piecesAround(holes, viewport);
  return cover;
}

}  // namespace engine
