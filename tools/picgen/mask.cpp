// Scanline rasteriser and mask arithmetic.
#include "mask.h"

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

// Vertical coverage therefore comes in steps of 1/16, while horizontal coverage is exact.
constexpr int kSubRows = 16;

struct Edge {
  double y0, y1;     // y0 < y1
  double x0, slope;  // x at y0 and dx/dy
  // +1 for an edge that ran downwards, -1 for upwards; the swap that puts y0 on top would
  // otherwise lose the direction.
  int winding;
};

struct Crossing {
  double x;
  int winding;
};

std::vector<Edge> edgesOf(const Path& path) {
  std::vector<Edge> edges;
  for (const Contour& c : path.contours) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      Vec2 a = c[i];
      Vec2 b = c[(i + 1) % c.size()];
      // A level edge bounds no sample row, and its slope would divide by zero.
      if (a.y == b.y) continue;
      int winding = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
      }
      edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), winding});
    }
  }
  // Sorted by top, so that rasterize can take edges in with a single forward cursor.
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
  return edges;
}

// Adds weight times the covered length of [xa, xb) to each pixel; whole pixels go through a running sum.
void addSpan(std::vector<float>& partial, std::vector<float>& whole, int width, double xa, double xb,
             float weight) {
  // Parts outside the picture are dropped. xb may equal width, which is why partial has one spare
  // slot and whole has two.
  xa = std::clamp(xa, 0.0, double(width));
  xb = std::clamp(xb, 0.0, double(width));
  if (xb <= xa) return;
  const auto ia = std::size_t(xa);
  const auto ib = std::size_t(xb);
  if (ia == ib) {
    partial[ia] += float(xb - xa) * weight;
    return;
  }
  // For a span from 1.25 to 4.5, pixel 1 gets 0.75 and pixel 4 gets 0.5; whole rises at 2 and
  // falls at 4, which covers pixels 2 and 3 once summed.
  partial[ia] += float(double(ia + 1) - xa) * weight;
  whole[ia + 1] += weight;
  whole[ib] -= weight;
  if (ib < std::size_t(width)) partial[ib] += float(xb - double(ib)) * weight;
}

}  // namespace

// Sweeps downwards, keeping in active the edges that cross the current sample row, and turns the
// spans between their crossings into coverage.
Mask rasterize(const Path& path, int width, int height) {
  Mask mask(width, height);
  const std::vector<Edge> edges = edgesOf(path);
  if (edges.empty()) return mask;
  std::vector<float> partial(std::size_t(width) + 1), whole(std::size_t(width) + 2);
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::size_t next = 0;
  // Rows above the outline stay empty. An outline that starts above the picture begins at row 0,
  // where edges already ended are taken in and dropped at once.
  const int firstRow = std::max(0, int(std::floor(edges.front().y0)));
  for (int row = firstRow; row < height; ++row) {
    std::fill(partial.begin(), partial.end(), 0.0f);
    std::fill(whole.begin(), whole.end(), 0.0f);
    bool any = false;
    for (int k = 0; k < kSubRows; ++k) {
      // Samples lie mid-strip: row 3 starts at 3.03125.
      const double y = row + (k + 0.5) / kSubRows;
      while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
      // An edge counts from y0 up to but not including y1, so a corner shared by two edges is not
      // crossed twice.
      std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
      crossings.clear();
      for (const Edge* e : active)
        if (e->y0 <= y) crossings.push_back({e->x0 + (y - e->y0) * e->slope, e->winding});
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      int winding = 0;
      double start = 0;
      for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.winding;
        // A span opens when the winding leaves 0 and closes when it returns, so overlapping
        // contours of one orientation count once.
        if (before == 0 && winding != 0) start = c.x;
        if (before != 0 && winding == 0) {
          addSpan(partial, whole, width, start, c.x, 1.0f / kSubRows);
          any = true;
        }
      }
    }
    if (any) {
      float running = 0;
      for (int x = 0; x < width; ++x) {
        running += whole[std::size_t(x)];
        // The running sum turns the rises and falls into whole-pixel coverage; the minimum trims
        // rounding above 1.
        mask.at(x, row) = std::min(1.0f, running + partial[std::size_t(x)]);
      }
    }
    if (next == edges.size() && active.empty()) break;
  }
  return mask;
}

Mask rasterize(const Shape& shape, int width, int height) {
  Mask mask(width, height);
  for (const ShapePart& part : shape) {
    const Mask piece = rasterize(part.path, width, height);
    // Order matters: a cut leaves later parts untouched.
    mask = part.cut ? subtract(mask, piece) : unite(mask, piece);
  }
  return mask;
}

// Coverages multiply, so two halves give 0.25. As in subtract and unite, both masks must have the
// same size.
Mask intersect(const Mask& a, const Mask& b) {
  Mask out = a;
  for (std::size_t i = 0; i < out.cover.size(); ++i) out.cover[i] *= b.cover[i];
  return out;
}

Mask subtract(const Mask& a, const Mask& b) {
  Mask out = a;
  for (std::size_t i = 0; i < out.cover.size(); ++i) out.cover[i] *= 1 - b.cover[i];
  return out;
}

Mask unite(const Mask& a, const Mask& b) {
  Mask out = a;
  // a + b - ab stays within 1: two halves give 0.75.
  for (std::size_t i = 0; i < out.cover.size(); ++i) out.cover[i] += b.cover[i] - out.cover[i] * b.cover[i];
  return out;
}

// Each pixel takes the largest weighted coverage within reach.
Mask dilate(const Mask& m, double radius) {
  const int reach = int(std::ceil(radius + 0.5));
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // The weight fades over one pixel around the radius: for radius 2, a neighbour at distance 1
      // counts fully, at 2 by half and at 3 not at all.
      const double w = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
      if (w > 0) taps.push_back({dx, dy, float(w)});
    }
  // Only rows and columns near covered pixels can change.
  int x0 = m.width, x1 = -1, y0 = m.height, y1 = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.at(x, y) > 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  Mask out = m;
  if (x1 < 0) return out;
  for (int y = std::max(0, y0 - reach); y <= std::min(m.height - 1, y1 + reach); ++y)
    for (int x = std::max(0, x0 - reach); x <= std::min(m.width - 1, x1 + reach); ++x) {
      // Reads from m and writes to out, so pixels just grown do not grow further.
      float best = m.at(x, y);
      if (best >= 1) continue;
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= m.width || sy >= m.height) continue;
        best = std::max(best, m.at(sx, sy) * t.weight);
      }
      out.at(x, y) = best;
    }
  return out;
}

Mask rim(const Mask& m, double width) {
  Mask out = dilate(m, width);
  // Taking the original away leaves only what the growth added.
  for (std::size_t i = 0; i < out.cover.size(); ++i) out.cover[i] = std::max(0.0f, out.cover[i] - m.cover[i]);
  return out;
}

namespace {

// One box pass along a line of n values spaced stride apart, edges clamped.
void boxLine(const float* in, float* out, int n, int stride, int side) {
  const float norm = 1.0f / float(2 * side + 1);
  float sum = 0;
  // The window around element 0; positions before the line repeat its first value.
  for (int d = -side; d <= side; ++d) sum += in[std::clamp(d, 0, n - 1) * stride];
  for (int i = 0; i < n; ++i) {
    out[i * stride] = sum * norm;
    // Slides the window by adding the value that enters and dropping the one that leaves, so the
    // cost does not depend on side. It still reads values behind i, so in and out must be
    // separate.
    sum += in[std::min(i + side + 1, n - 1) * stride] - in[std::max(i - side, 0) * stride];
  }
}

}  // namespace

// Each pass goes along the rows from a to b, then down the columns back into a, so the result ends
// in a.
Mask blur(const Mask& m, int radius) {
  if (radius <= 0) return m;
  Mask a = m;
  Mask b(m.width, m.height);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < m.height; ++y)
      boxLine(&a.cover[std::size_t(y) * std::size_t(m.width)],
              &b.cover[std::size_t(y) * std::size_t(m.width)], m.width, 1, radius);
    for (std::size_t x = 0; x < std::size_t(m.width); ++x)
      boxLine(&b.cover[x], &a.cover[x], m.height, m.width, radius);
  }
  return a;
}

// What moves past the edge is lost, and the space left behind is uncovered.
Mask shifted(const Mask& m, int dx, int dy) {
  Mask out(m.width, m.height);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < m.width && sy < m.height) out.at(x, y) = m.at(sx, sy);
    }
  return out;
}

}  // namespace picgen
