// Coverage masks: anti-aliased rasterising of outlines and the few operations the pictures combine them with.
#pragma once

#include <vector>

#include "geometry.h"

namespace picgen {

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> cover;  // 0..1, top row first

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), cover(std::size_t(w) * std::size_t(h), 0.0f) {}
  float at(int x, int y) const { return cover[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  float& at(int x, int y) { return cover[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Nonzero fill; 16 sample rows per pixel, exact coverage along each row.
Mask rasterize(const Path& path, int width, int height);
Mask rasterize(const Shape& shape, int width, int height);

Mask intersect(const Mask& a, const Mask& b);
Mask subtract(const Mask& a, const Mask& b);
Mask unite(const Mask& a, const Mask& b);
// Grows the covered area by radius pixels; the rim it adds keeps a soft edge.
Mask dilate(const Mask& m, double radius);
// The band of the given width just outside the mask's edge.
Mask rim(const Mask& m, double width);
// Close to a Gaussian of the given radius (three box passes).
Mask blur(const Mask& m, int radius);
Mask shifted(const Mask& m, int dx, int dy);

}  // namespace picgen
