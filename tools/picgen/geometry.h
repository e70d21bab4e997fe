// Points, affine maps and outlines (closed polygons) that every picture is built from.
#pragma once

#include <vector>

namespace picgen {

struct Vec2 {
  double x = 0;
  double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }

// x' = a*x + b*y + c, y' = d*x + e*y + f
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
  // The factor by which lengths grow (exact for similarity maps).
  double scale() const;
  Affine inverse() const;
  // this after other: first other, then this.
  Affine operator*(const Affine& other) const;

  static Affine translate(double dx, double dy);
  static Affine scaling(double sx, double sy);
  static Affine rotation(double radians);
};

using Contour = std::vector<Vec2>;

// Closed contours filled with the nonzero rule: contours of one orientation unite,
// a contour of the opposite orientation inside them cuts a hole.
struct Path {
  std::vector<Contour> contours;

  void add(const Path& other);
  Path transformed(const Affine& m) const;
};

// Every contour turned the same way, so that overlapping pieces add up instead of cutting holes.
Path united(Path path);

// Builds one contour from lines and Bézier curves.
class ContourBuilder {
 public:
  explicit ContourBuilder(Vec2 start) : points_{start} {}
  ContourBuilder& lineTo(Vec2 p);
  ContourBuilder& quadTo(Vec2 c, Vec2 p);
  ContourBuilder& cubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  Contour done() const { return points_; }

 private:
  Contour points_;
};

Contour mirroredX(const Contour& c);  // x -> -x, orientation kept

Path polygon(const std::vector<Vec2>& points);
Path rect(double x0, double y0, double x1, double y1);
Path roundedRect(double x0, double y0, double x1, double y1, double radius);
Path ellipse(Vec2 centre, double rx, double ry, int segments = 96);
Path circle(Vec2 centre, double r, int segments = 96);
// For a convex contour: the contour moved inwards by distance (outwards when negative).
Contour inset(const Contour& convex, double distance);
// Thick polyline (round joins and caps) as a fillable outline.
Path stroke(const std::vector<Vec2>& points, double width, bool closed);

// Subtract (hole) or add a piece: pieces are applied in order to build a coverage mask.
struct ShapePart {
  Path path;
  bool cut = false;
};
using Shape = std::vector<ShapePart>;

Shape transformed(const Shape& shape, const Affine& m);

}  // namespace picgen
