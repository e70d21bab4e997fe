// Outline construction: polygons, rounded shapes, flattened curves and strokes.
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picgen {

namespace {

// Every curve becomes this many chords whatever its size, and flattening comes before any
// transform, so strong enlargement makes the corners visible.
constexpr int kCurveSteps = 24;

// Shoelace sum; the modulo supplies the closing edge. The sign tells the orientation: (0,0),
// (1,0), (1,1), (0,1) gives +1, which is clockwise on screen with y down.
double signedArea(const Contour& c) {
  double area = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Vec2 a = c[i];
    const Vec2 b = c[(i + 1) % c.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// All pieces of a stroke share one orientation so that the nonzero rule unites them.
Contour oriented(Contour c) {
  if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
  return c;
}

}  // namespace

// Square root of the area factor: scaling(4, 9) gives 6. The absolute value lets mirroring maps
// through.
double Affine::scale() const { return std::sqrt(std::abs(a * e - b * d)); }

// Needs a nonzero determinant, so a map that flattens everything onto a line has no inverse.
Affine Affine::inverse() const {
  const double det = a * e - b * d;
  return {e / det, -b / det, (b * f - e * c) / det, -d / det, a / det, (d * c - a * f) / det};
}

// The right operand acts first: translate(98, 124) * scaling(2, 2) takes (1, 1) to (100, 126).
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
          d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f};
}

Affine Affine::translate(double dx, double dy) { return {1, 0, dx, 0, 1, dy}; }
Affine Affine::scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
Affine Affine::rotation(double r) { return {std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0}; }

void Path::add(const Path& other) {
  contours.insert(contours.end(), other.contours.begin(), other.contours.end());
}

Path Path::transformed(const Affine& m) const {
  Path out = *this;
  for (Contour& c : out.contours)
    for (Vec2& p : c) p = m.apply(p);
  return out;
}

// Holes made by opposite orientation are filled by this, so it suits only paths whose contours are
// all solid.
Path united(Path path) {
  for (Contour& c : path.contours) c = oriented(std::move(c));
  return path;
}

ContourBuilder& ContourBuilder::lineTo(Vec2 p) {
  points_.push_back(p);
  return *this;
}

// The curve starts at the last point already stored, so i begins at 1 to avoid repeating it; at i
// = 24 the weights leave exactly p.
ContourBuilder& ContourBuilder::quadTo(Vec2 c, Vec2 p) {
  const Vec2 s = points_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = double(i) / kCurveSteps;
    const double u = 1 - t;
    points_.push_back(s * (u * u) + c * (2 * u * t) + p * (t * t));
  }
  return *this;
}

ContourBuilder& ContourBuilder::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  const Vec2 s = points_.back();
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = double(i) / kCurveSteps;
    const double u = 1 - t;
    points_.push_back(s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

// Negating x alone would flip the orientation; walking the points backwards turns it back.
Contour mirroredX(const Contour& c) {
  Contour out;
  for (auto it = c.rbegin(); it != c.rend(); ++it) out.push_back({-it->x, it->y});
  return out;
}

Path polygon(const std::vector<Vec2>& points) { return Path{{points}}; }

Path rect(double x0, double y0, double x1, double y1) {
  return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Path roundedRect(double x0, double y0, double x1, double y1, double radius) {
  Contour c;
  const Vec2 centres[4] = {{x1 - radius, y0 + radius},
                           {x1 - radius, y1 - radius},
                           {x0 + radius, y1 - radius},
                           {x0 + radius, y0 + radius}};
  constexpr int kSteps = 12;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      // Corners run top right, bottom right, bottom left, top left. Corner 0 sweeps from -90 to 0
      // degrees, and each later one continues 90 degrees on; the straight sides are the joins
      // between arcs.
      const double angle = (corner - 1 + double(i) / kSteps) * std::numbers::pi / 2;
      c.push_back(
          {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
    }
  }
  return Path{{c}};
}

Path ellipse(Vec2 centre, double rx, double ry, int segments) {
  Contour c;
  for (int i = 0; i < segments; ++i) {
    // Stops one step short of the full turn, because a contour closes itself.
    const double angle = 2 * std::numbers::pi * i / segments;
    c.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
  }
  return Path{{c}};
}

Path circle(Vec2 centre, double r, int segments) { return ellipse(centre, r, r, segments); }

Contour inset(const Contour& convex, double distance) {
  const Contour c = oriented(convex);
  const std::size_t n = c.size();
  // Each edge's inward normal; with positive area in y-down coordinates the inside is to the right.
  std::vector<Vec2> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = c[(i + 1) % n] - c[i];
    const double len = std::hypot(d.x, d.y);
    // Repeated points make an edge without length; a zero normal avoids the division.
    normals[i] = len > 1e-12 ? Vec2{-d.y / len, d.x / len} : Vec2{};
  }
  Contour out;
  for (std::size_t i = 0; i < n; ++i) {
    // Meet of the two neighbouring edges moved inwards (a mitre).
    const Vec2 n0 = normals[(i + n - 1) % n];
    const Vec2 n1 = normals[i];
    const Vec2 sum = n0 + n1;
    // Dividing by dot moves both edges by exactly distance. At a right angle with normals (0,1)
    // and (-1,0), sum is (-1,1) and dot is 1, so the corner moves by distance along each axis.
    // When the edges double back dot is near 0 and the mitre would run off, so the point follows
    // n1 alone.
    const double dot = sum.x * n1.x + sum.y * n1.y;
    out.push_back(dot > 1e-9 ? c[i] + sum * (distance / dot) : c[i] + n1 * distance);
  }
  return out;
}

// Lays one rectangle per segment and a disc on every point, all turned alike so that overlaps
// unite. An open line needs at least one point, since n - 1 is unsigned.
Path stroke(const std::vector<Vec2>& points, double width, bool closed) {
  Path out;
  const double h = width / 2;
  const std::size_t n = points.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Avoids dividing by zero; the discs below still mark the spot, so a single point draws a dot.
    if (len < 1e-9) continue;
    const Vec2 normal{-(b.y - a.y) / len * h, (b.x - a.x) / len * h};
    out.contours.push_back(oriented({a + normal, b + normal, b - normal, a - normal}));
  }
  for (const Vec2& p : points) out.contours.push_back(oriented(circle(p, h, 16).contours[0]));
  return out;
}

// The parts keep their order, because a cut only removes what earlier parts laid down.
Shape transformed(const Shape& shape, const Affine& m) {
  Shape out;
  for (const ShapePart& part : shape) out.push_back({part.path.transformed(m), part.cut});
  return out;
}

}  // namespace picgen
