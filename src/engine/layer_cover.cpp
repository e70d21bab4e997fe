// What the normal layer covers on screen: each item's outline, the faces it surely fills, and what is left.
#include "engine/layer_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {

namespace {

using geometry::PixelRect;

// Holes narrower than this save less than the extra draws around them cost.
constexpr int kSmallestHole = 16;

// How far inside a face's edges a pixel centre must lie to count as surely filled, and how far apart two
// outlines must be: far more than the rounding between this arithmetic and the rasteriser's.
constexpr float kSure = 0.5f;

constexpr std::size_t kFaceCorners = 4;
constexpr std::size_t kMostCorners = 6 * kFaceCorners;  // the cube's faces

struct Viewport {
  int width;
  int height;
};

// An item's face corners on screen, four a face in `faceCorners`' order.
struct Corners {
  std::array<glm::vec2, kMostCorners> pixel{};
  std::array<bool, kMostCorners> clipped{};  // not between the near and far planes
  std::size_t count = 0;
  bool behindCamera = false;  // some corner: clipping can then put the drawn part anywhere
};

Corners cornersOf(const DrawItem& item, Viewport viewport) {
  Corners corners;
  for (const MeshFace& face : meshFaces(item.mesh)) {
    for (const glm::vec3& point : faceCorners(face)) {
      const glm::vec4 clip = item.clipFromModel * glm::vec4(point, 1.0f);
      const std::size_t i = corners.count++;
      if (!(clip.w > 0.0f)) {
        corners.behindCamera = true;
        continue;
      }
      corners.pixel[i] = {(clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport.width),
                          (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport.height)};
      if (!std::isfinite(corners.pixel[i].x) || !std::isfinite(corners.pixel[i].y))
        corners.behindCamera = true;
      corners.clipped[i] = !(clip.z >= -clip.w && clip.z <= clip.w);
    }
  }
  return corners;
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of a to b.
float cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Where an item can draw: the convex hull of its corners, counter-clockwise; `everywhere` when a corner lies
// behind the camera.
struct Outline {
  std::array<glm::vec2, kMostCorners> point{};
  std::size_t size = 0;
  bool everywhere = false;
};

Outline outlineOf(const Corners& corners) {
  Outline outline;
  if (corners.behindCamera) {
    outline.everywhere = true;
    return outline;
  }
  std::array<glm::vec2, kMostCorners> sorted{};
  std::copy_n(corners.pixel.begin(), corners.count, sorted.begin());
  const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(corners.count);
  std::sort(sorted.begin(), end,
            [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  const std::size_t count = static_cast<std::size_t>(std::unique(sorted.begin(), end) - sorted.begin());
  if (count < 3) return outline;
  // Andrew's monotone chain: the lower side left to right, then the upper side back; the last point
  // closes the loop onto the first and is dropped.
  std::array<glm::vec2, 2 * kMostCorners> hull{};
  std::size_t size = 0;
  for (std::size_t i = 0; i < count; ++i) {
    while (size >= 2 && cross(hull[size - 2], hull[size - 1], sorted[i]) <= 0.0f) --size;
    hull[size++] = sorted[i];
  }
  for (std::size_t i = count - 1, lower = size + 1; i-- > 0;) {
    while (size >= lower && cross(hull[size - 2], hull[size - 1], sorted[i]) <= 0.0f) --size;
    hull[size++] = sorted[i];
  }
  outline.size = size - 1;
  std::copy_n(hull.begin(), outline.size, outline.point.begin());
  return outline;
}

// Whether a line along one of the outlines' edges keeps them apart, with room between them for every
// rounding: then no pixel centre lies in both.
bool apart(const Outline& a, const Outline& b) {
  if (a.everywhere || b.everywhere || a.size < 3 || b.size < 3) return false;
  const auto anEdgeOfFirstSeparates = [](const Outline& first, const Outline& second) {
    for (std::size_t i = 0; i < first.size; ++i) {
      const glm::vec2& from = first.point[i];
      const glm::vec2& to = first.point[(i + 1) % first.size];
      const float length = glm::distance(from, to);
      // The whole of `first` lies on or left of its own edges: `second` wholly right of one, clear of it.
      const auto clear = [&](const glm::vec2& p) { return cross(from, to, p) <= -kSure * length; };
      if (std::all_of(second.point.begin(), second.point.begin() + static_cast<std::ptrdiff_t>(second.size),
                      clear))
        return true;
    }
    return false;
  };
  return anEdgeOfFirstSeparates(a, b) || anEdgeOfFirstSeparates(b, a);
}

// The upright rectangle of whole pixels whose centres lie well inside a face as drawn; nothing for a face
// culled as turned away, one not wholly between the near and far planes, or one too slanted on screen.
std::optional<PixelRect> surelyFilled(const Corners& corners, std::size_t first, Viewport viewport) {
  if (corners.behindCamera) return std::nullopt;
  std::array<glm::vec2, kFaceCorners> corner{};
  for (std::size_t i = 0; i < kFaceCorners; ++i) {
    if (corners.clipped[first + i]) return std::nullopt;
    corner[i] = corners.pixel[first + i];
  }
  if (cross(corner[0], corner[1], corner[2]) <= 0.0f) return std::nullopt;

  // Between the two inner corners each way, a pixel in from them; then checked against every edge.
  std::array<float, kFaceCorners> xs{};
  std::array<float, kFaceCorners> ys{};
  for (std::size_t i = 0; i < kFaceCorners; ++i) {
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
  const glm::vec2 centres[] = {
      {x0 + 0.5f, y0 + 0.5f}, {x1 - 0.5f, y0 + 0.5f}, {x1 - 0.5f, y1 - 0.5f}, {x0 + 0.5f, y1 - 0.5f}};
  for (std::size_t i = 0; i < kFaceCorners; ++i) {
    const glm::vec2& a = corner[i];
    const glm::vec2& b = corner[(i + 1) % kFaceCorners];
    const float length = glm::distance(a, b);
    for (const glm::vec2& centre : centres) {
      if (!(cross(a, b, centre) >= kSure * length)) return std::nullopt;
    }
  }
  const int left = std::max(static_cast<int>(x0), 0);
  const int bottom = std::max(static_cast<int>(y0), 0);
  const int right = std::min(static_cast<int>(x1), viewport.width);
  const int top = std::min(static_cast<int>(y1), viewport.height);
  if (right <= left || top <= bottom) return std::nullopt;
  return PixelRect{left, bottom, right - left, top - bottom};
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
  std::vector<PixelRect> next;
  std::vector<std::pair<int, int>> covered;
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int bottom = edges[band];
    const int top = edges[band + 1];
    covered.clear();
    for (const PixelRect& hole : holes) {
      if (hole.y <= bottom && hole.y + hole.height >= top) covered.emplace_back(hole.x, hole.x + hole.width);
    }
    std::sort(covered.begin(), covered.end());
    next.clear();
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
    std::swap(growing, next);
  }
  pieces.insert(pieces.end(), growing.begin(), growing.end());
  return pieces;
}

}  // namespace

LayerCover layerCover(const Frame& frame, int width, int height) {
  const Viewport viewport{width, height};
  LayerCover cover;
  cover.alone.assign(frame.items.size(), false);
  std::vector<Outline> outline(frame.items.size());
  std::vector<PixelRect> holes;
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (item.layer != Layer::Normal) continue;
    const Corners corners = cornersOf(item, viewport);
    outline[i] = outlineOf(corners);
    for (std::size_t first = 0; first < corners.count; first += kFaceCorners) {
      if (const auto filled = surelyFilled(corners, first, viewport)) holes.push_back(*filled);
    }
  }
  // Each pair once.
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    if (frame.items[i].layer == Layer::Normal) cover.alone[i] = true;
  }
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    if (frame.items[i].layer != Layer::Normal) continue;
    for (std::size_t j = i + 1; j < frame.items.size(); ++j) {
      if (frame.items[j].layer != Layer::Normal || apart(outline[i], outline[j])) continue;
      cover.alone[i] = false;
      cover.alone[j] = false;
      cover.depthTested = true;
    }
  }
  cover.showing = piecesAround(holes, viewport);
  return cover;
}

}  // namespace engine
