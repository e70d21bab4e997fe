// Card backs: a dark edge, a thin light frame, and a pattern inside it.
#include "card_backs.h"

#include <cmath>
#include <numbers>

#include "charges.h"

namespace picgen {

namespace {

// Draws four square card backs in pixel coordinates around the centre (128, 128). Each design
// starts with base, which lays the shaded field and the two frame lines, then builds outlines as
// paths, turns them into coverage masks with fill and paints them from back to front, so later
// shapes hide earlier ones. Patterns that run past the frame are intersected with an inside mask
// first. cardBack picks the design and finishes it by averaging the picture with its half-turned
// self.
constexpr int kSide = 256;
constexpr double kPi = std::numbers::pi;

// Masks get the same size as the canvases here, which Canvas::paint relies on.
Mask fill(const Path& p) { return rasterize(p, kSide, kSide); }

// The rightmost factor acts first: scale, then turn about the origin, then move to (x, y). Shapes
// passed through it should therefore be drawn around (0, 0).
Affine at(double x, double y, double size, double turn = 0) {
  return Affine::translate(x, y) * Affine::rotation(turn) * Affine::scaling(size, size);
}

// Field with a soft light in the middle, a darker edge and a double frame line.
void base(Canvas& c, Rgb middle, Rgb edge, Rgb line) {
  c.fill([&](int x, int y) {
    const float dx = (float(x) + 0.5f - 128) / 128, dy = (float(y) + 0.5f - 128) / 128;
    // The squared distance is 1 at the middle of a side, giving 0.55 of the edge colour, and close
    // to 2 in a corner, where 1.1 is cut to 1.
    return mix(middle, edge, std::min(1.0f, 0.55f * (dx * dx + dy * dy)));
  });
  c.paint(fill(stroke(roundedRect(9, 9, 247, 247, 12).contours[0], 3.0, true)), line);
  c.paint(fill(stroke(roundedRect(15, 15, 241, 241, 8).contours[0], 1.2, true)), line, 0.8f);
}

// Outer and inner corners alternate, starting straight up because y grows downwards. star(8, 24,
// 10) has 16 corners, 22.5 degrees apart. The centre of the card is built in, so the result needs
// no moving.
Path star(int points, double outer, double inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = -kPi / 2 + kPi * i / points;
    const double r = i % 2 == 0 ? outer : inner;
    v.push_back({128 + r * std::cos(a), 128 + r * std::sin(a)});
  }
  return polygon(v);
}

// Petals lie around the origin, and callers move them into place. Each is an ellipse centred
// halfway between inner and outer, with width as its half-width: for 6, 30 and 8 the centre is 18
// out and the radii are 12 and 8.
Path petals(int count, double inner, double outer, double width, double turn) {
  Path p;
  for (int i = 0; i < count; ++i) {
    const double a = turn + 2 * kPi * i / count;
    const double mid = (inner + outer) / 2;
    p.add(ellipse({mid, 0}, (outer - inner) / 2, width, 48).transformed(Affine::rotation(a)));
  }
  return united(p);
}

Canvas redTulips() {
  Canvas c(kSide, kSide, {});
  const Rgb cream = hex(0xF6E7C1), green = hex(0x3E8E4A), gold = hex(0xE9B949), red = hex(0xA8141E);
  base(c, hex(0xC01D26), hex(0x7E0E16), cream);
  // Four tulips growing out of a middle rosette.
  for (int i = 0; i < 4; ++i) {
    // Moves the flower 62 pixels up from the centre before turning it, so the four copies point
    // outwards. At scale 44 the cream petal tip ends about 109 pixels out, just inside the inner
    // frame line at 113.
    const Affine m = at(128, 128, 1, i * kPi / 2) * Affine::translate(0, -62);
    c.paint(fill(united(tulipStemAndLeaves()).transformed(m * Affine::scaling(44, 44))), green);
    c.paint(fill(tulipFlower().transformed(m * Affine::translate(0, -4) * Affine::scaling(44, 44))), cream);
    c.paint(fill(tulipFlower().transformed(m * Affine::translate(0, 2) * Affine::scaling(20, 20))), red);
  }
  // Painted after the tulips so that its petals, reaching 30 pixels out, cover the stem ends,
  // which come to about 19 pixels from the centre.
  c.paint(fill(petals(8, 6, 30, 8, kPi / 8).transformed(Affine::translate(128, 128))), cream);
  c.paint(fill(circle({128, 128}, 11)), gold);
  c.paint(fill(circle({128, 128}, 5)), red);
  // Small buds between the tulips and hearts of dots at the corners.
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    const Vec2 p{128 + 64 * std::cos(a), 128 + 64 * std::sin(a)};
    c.paint(fill(petals(4, 0, 13, 4.5, a).transformed(Affine::translate(p.x, p.y))), gold);
    c.paint(fill(circle(p, 3.2)), cream);
    // At 45 degrees the cosine times the square root of 2 is 1, so each corner lies 98 / 1.2,
    // about 81.7 pixels, from the centre along both axes.
    const Vec2 corner{128 + 98 * std::cos(a) * std::numbers::sqrt2 / 1.2,
                      128 + 98 * std::sin(a) * std::numbers::sqrt2 / 1.2};
    for (int k = 0; k < 3; ++k) {
      // Adding pi points back towards the centre; the three dots fan out 0.6 radians apart around
      // that direction.
      const double b = a + kPi + (k - 1) * 0.6;
      c.paint(fill(circle(corner + Vec2{9 * std::cos(b), 9 * std::sin(b)}, 3.4)), cream);
    }
    c.paint(fill(circle(corner, 4.2)), gold);
  }
  return c;
}

Canvas blueLattice() {
  Canvas c(kSide, kSide, {});
  const Rgb light = hex(0x8DB4EA), gold = hex(0xE3C56A), white = hex(0xF2F5FB);
  base(c, hex(0x1E4A9A), hex(0x0F2556), light);
  const Mask inside = fill(roundedRect(18, 18, 238, 238, 6));
  constexpr double kStep = 32;
  Path lines;
  for (int i = -12; i <= 12; ++i) {
    // Both diagonals pass through (o, 128) and run 200 pixels to either side, well beyond the
    // card; the inside mask trims them.
    const double o = 128 + i * kStep;
    lines.add(stroke({{o - 200, -72}, {o + 200, 328}}, 2.6, false));
    lines.add(stroke({{o + 200, -72}, {o - 200, 328}}, 2.6, false));
  }
  c.paint(intersect(fill(united(lines)), inside), light);
  Path knots, dots;
  for (int j = -8; j <= 8; ++j)
    for (int i = -8; i <= 8; ++i) {
      // Crossings sit on a grid turned by 45 degrees; cell middles between them.
      const Vec2 k{128 + (i + j) * kStep / 2, 128 + (j - i) * kStep / 2};
      knots.add(polygon({{k.x, k.y - 6}, {k.x + 6, k.y}, {k.x, k.y + 6}, {k.x - 6, k.y}}));
      dots.add(circle({k.x + kStep / 2, k.y}, 3.0, 24));
    }
  c.paint(intersect(fill(united(knots)), inside), gold);
  c.paint(intersect(fill(united(dots)), inside), white);
  // A calm medallion in the middle keeps the pattern from shimmering when small.
  c.paint(fill(polygon({{128, 88}, {168, 128}, {128, 168}, {88, 128}})), hex(0x163C82));
  c.paint(fill(stroke(polygon({{128, 88}, {168, 128}, {128, 168}, {88, 128}}).contours[0], 3, true)), gold);
  c.paint(fill(star(8, 24, 10)), white);
  c.paint(fill(circle({128, 128}, 5)), gold);
  return c;
}

Canvas greenRosette() {
  Canvas c(kSide, kSide, {});
  const Rgb pale = hex(0xCFE8C4), gold = hex(0xE6BE56), deep = hex(0x0F4A2A), cream = hex(0xF4EED8);
  base(c, hex(0x1F7A45), hex(0x0E4426), gold);
  const Mask inside = fill(roundedRect(18, 18, 238, 238, 6));
  // Radii are fractions of r, and the layers go from the dark disc up to the small centre. The
  // gold petals are turned by pi / 16, half the spacing of the 16 pale ones, so they fall between
  // them.
  auto rosette = [&](Vec2 p, double r, double turn) {
    const Affine m = at(p.x, p.y, 1, turn);
    c.paint(intersect(fill(circle(p, r * 1.0)), inside), deep);
    c.paint(intersect(fill(petals(16, r * 0.28, r * 0.96, r * 0.1, 0).transformed(m)), inside), pale);
    c.paint(intersect(fill(petals(8, r * 0.18, r * 0.7, r * 0.16, kPi / 16).transformed(m)), inside), gold);
    c.paint(intersect(fill(circle(p, r * 0.24)), inside), cream);
    c.paint(intersect(fill(circle(p, r * 0.12)), inside), deep);
  };
  rosette({128, 128}, 78, 0);
  // The centres sit on the corners of the inside area, so clipping leaves a quarter of each
  // rosette.
  for (const Vec2 corner : {Vec2{18, 18}, Vec2{238, 18}, Vec2{18, 238}, Vec2{238, 238}})
    rosette(corner, 46, kPi / 16);
  // Dots on the cross lines between the rosettes.
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2;
    for (double r : {94.0, 104.0})
      c.paint(fill(circle({128 + r * std::cos(a), 128 + r * std::sin(a)}, r < 100 ? 3.6 : 2.6)), gold);
  }
  c.paint(fill(stroke(circle({128, 128}, 84).contours[0], 2.0, true)), gold);
  return c;
}

Canvas darkDiamonds() {
  Canvas c(kSide, kSide, {});
  const Rgb gold = hex(0xC9A45A), dark = hex(0x1B1B26), lighter = hex(0x37324E), wine = hex(0x6E1A2C);
  base(c, dark, hex(0x0D0D14), gold);
  const Mask inside = fill(roundedRect(18, 18, 238, 238, 6));
  constexpr double kW = 20, kH = 28;
  Path cells, edges;
  for (int j = -6; j <= 6; ++j)
    for (int i = -8; i <= 8; ++i) {
      // Diamonds around k touch at their points and leave equal diamonds between them, centred
      // half a step away at o. For i = j = 0 the outlined one is at (128, 128) and the filled one
      // at (138, 142), which gives a chequered field.
      const Vec2 k{128 + i * kW, 128 + j * kH};
      const std::vector<Vec2> d = {
          {k.x, k.y - kH / 2}, {k.x + kW / 2, k.y}, {k.x, k.y + kH / 2}, {k.x - kW / 2, k.y}};
      edges.add(stroke(d, 1.1, true));
      const Vec2 o{k.x + kW / 2, k.y + kH / 2};
      cells.add(
          polygon({{o.x, o.y - kH / 2}, {o.x + kW / 2, o.y}, {o.x, o.y + kH / 2}, {o.x - kW / 2, o.y}}));
    }
  c.paint(intersect(fill(united(cells)), inside), lighter);
  c.paint(intersect(fill(united(edges)), inside), gold, 0.55f);
  // An oval medallion with a gold star in the middle.
  c.paint(fill(ellipse({128, 128}, 46, 62)), dark);
  c.paint(fill(stroke(ellipse({128, 128}, 46, 62).contours[0], 3, true)), gold);
  c.paint(fill(stroke(ellipse({128, 128}, 39, 55).contours[0], 1.2, true)), gold);
  c.paint(fill(polygon({{128, 84}, {150, 128}, {128, 172}, {106, 128}})), wine);
  c.paint(fill(stroke(polygon({{128, 84}, {150, 128}, {128, 172}, {106, 128}}).contours[0], 2, true)), gold);
  c.paint(fill(star(4, 16, 5)), gold);
  return c;
}

}  // namespace

// An index other than 0, 1 or 2, negative ones included, gives the dark diamonds.
Canvas cardBack(int index) {
  Canvas c = index == 0   ? redTulips()
             : index == 1 ? blueLattice()
             : index == 2 ? greenRosette()
                          : darkDiamonds();
  // The designs are already laid out evenly about the centre, so this settles small pixel
  // differences. A lopsided motif would show up twice at half strength.
  c.makeHalfTurnSymmetric();
  return c;
}

}  // namespace picgen
