// Outlines of the charges.
#include "charges.h"

#include <cmath>
#include <numbers>

namespace picgen {

namespace {

// Builds the outline of each charge around the origin, roughly within -1 to 1, with y growing
// downwards. A Shape is a list of layers applied in order: a path marked false adds area and one
// marked true cuts it out. chargeShape picks the builder, and builders that return a bare Path go
// through solid, which merges overlapping pieces into one layer. The two tulip parts are also
// usable alone, so a caller can paint flower and leaves in different colours.
constexpr double kPi = std::numbers::pi;

// Angle 0 points right and -pi / 2 points up.
Vec2 polar(double r, double angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

// Pieces may overlap freely before this call, since they are united into a single added layer.
Shape solid(Path p) { return {{united(std::move(p)), false}}; }

Path star(int points, double outer, double inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < 2 * points; ++i)
    v.push_back(polar(i % 2 == 0 ? outer : inner, -kPi / 2 + kPi * i / points));
  return polygon(v);
}

// The body spans y from -0.74 to 0.98 and the cut from -0.9 to 0.58. The cut therefore breaks
// through at the top and leaves the crescent 0.4 thick at the bottom.
Shape crescent() {
  // A disc with a higher disc taken out, horns up.
  return {{circle({0, 0.12}, 0.86), false}, {circle({0, -0.16}, 0.74), true}};
}

Shape crown() {
  Path p = polygon({{-0.86, 0.62},
                    {0.86, 0.62},
                    {0.86, 0.12},
                    {0.9, -0.42},
                    {0.62, -0.02},
                    {0.44, -0.6},
                    {0.2, -0.08},
                    {0, -0.82},
                    {-0.2, -0.08},
                    {-0.44, -0.6},
                    {-0.62, -0.02},
                    {-0.9, -0.42},
                    {-0.86, 0.12}});
  // Each ball is centred 0.08 above its point with radius 0.12, so it overlaps the point and fuses
  // with it in solid.
  for (const Vec2 tip :
       {Vec2{-0.9, -0.5}, Vec2{-0.44, -0.68}, Vec2{0, -0.9}, Vec2{0.44, -0.68}, Vec2{0.9, -0.5}})
    p.add(circle(tip, 0.12, 32));
  Shape s = solid(std::move(p));
  // The slot sets off the band below it, and the three ovals are cut as jewels within that band.
  // Cuts must follow the solid layer they take from.
  s.push_back({rect(-0.86, 0.2, 0.86, 0.26), true});
  for (double x : {-0.5, 0.0, 0.5}) s.push_back({ellipse({x, 0.43}, 0.11, 0.1, 32), true});
  return s;
}

Shape tower() {
  Shape s = solid(polygon({{-0.56, -0.94},
                           {-0.32, -0.94},
                           {-0.32, -0.74},
                           {-0.12, -0.74},
                           {-0.12, -0.94},
                           {0.12, -0.94},
                           {0.12, -0.74},
                           {0.32, -0.74},
                           {0.32, -0.94},
                           {0.56, -0.94},
                           {0.56, -0.44},
                           {0.44, -0.38},
                           {0.44, 0.94},
                           {-0.44, 0.94},
                           {-0.44, -0.38},
                           {-0.56, -0.44}}));
  // Arched door and a window slit.
  Contour door = ContourBuilder({-0.18, 0.94})
                     .lineTo({-0.18, 0.52})
                     .cubicTo({-0.18, 0.28}, {0.18, 0.28}, {0.18, 0.52})
                     .lineTo({0.18, 0.94})
                     .done();
  s.push_back({Path{{door}}, true});
  // A radius of half the slit's 0.14 width gives it fully round ends.
  s.push_back({roundedRect(-0.07, -0.3, 0.07, 0.08, 0.07), true});
  // The groove stops at 0.44 on each side while the battlement is wider there, so a thin strip
  // still joins top and body.
  s.push_back({rect(-0.44, -0.46, 0.44, -0.4), true});
  return s;
}

// Both bars cross the post, the upper 0.84 wide and the lower 1.28; solid merges the three
// rectangles.
Path doubleCross() {
  Path p = rect(-0.12, -0.96, 0.12, 0.96);
  p.add(rect(-0.42, -0.62, 0.42, -0.4));
  p.add(rect(-0.64, -0.14, 0.64, 0.08));
  return p;
}

Path lily() {
  Path p;
  // Middle petal.
  p.contours.push_back(ContourBuilder({0, -1.0})
                           .cubicTo({0.24, -0.78}, {0.32, -0.38}, {0.13, 0.06})
                           .lineTo({-0.13, 0.06})
                           .cubicTo({-0.32, -0.38}, {-0.24, -0.78}, {0, -1.0})
                           .done());
  // Side petals curling out and down.
  const Contour side = ContourBuilder({0.1, 0.04})
                           .cubicTo({0.1, -0.45}, {0.55, -0.72}, {0.82, -0.42})
                           .cubicTo({1.0, -0.2}, {0.92, 0.12}, {0.7, 0.2})
                           .cubicTo({0.8, 0.02}, {0.74, -0.28}, {0.52, -0.28})
                           .cubicTo({0.32, -0.28}, {0.24, -0.08}, {0.22, 0.1})
                           .done();
  p.contours.push_back(side);
  p.contours.push_back(mirroredX(side));
  // Band.
  p.add(roundedRect(-0.46, 0.06, 0.46, 0.26, 0.06));
  // Foot below the band.
  const Contour foot = ContourBuilder({0.0, 0.22})
                           .cubicTo({0.26, 0.26}, {0.6, 0.3}, {0.66, 0.74})
                           .cubicTo({0.48, 0.54}, {0.26, 0.56}, {0.0, 0.6})
                           .done();
  p.contours.push_back(foot);
  p.contours.push_back(mirroredX(foot));
  p.add(polygon({{-0.14, 0.22}, {0.14, 0.22}, {0.0, 0.9}}));
  // The drawing runs from -1.0 to 0.9, so this small shift down brings it nearly level about the
  // origin.
  return p.transformed(Affine::translate(0, 0.06));
}

// Samples a closed heart curve; the last step is left out because it would repeat the first point.
Path heart() {
  Contour c;
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    const double t = 2 * kPi * i / kSteps;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The minus sign flips the curve for downward y, and 2.5 centres it: t = 0 gives the notch at
    // about -0.44 and t = pi the lower point at about 0.85. Dividing by 17 keeps the half-width at
    // 16 / 17.
    c.push_back({x / 17.0, -(y + 2.5) / 17.0});
  }
  return Path{{c}};
}

Path crossPattee() {
  Path p;
  for (int arm = 0; arm < 4; ++arm) {
    // One arm pointing up, flaring from the middle with curved sides.
    const Contour up = ContourBuilder({0.12, 0.0})
                           .cubicTo({0.14, -0.5}, {0.3, -0.8}, {0.5, -0.94})
                           .lineTo({-0.5, -0.94})
                           .cubicTo({-0.3, -0.8}, {-0.14, -0.5}, {-0.12, 0.0})
                           .done();
    // The arm starts at the origin, so quarter turns make the four arms meet there without a gap.
    p.add(Path{{up}}.transformed(Affine::rotation(arm * kPi / 2)));
  }
  p.add(rect(-0.13, -0.13, 0.13, 0.13));
  return p;
}

Path sun() {
  Path p = circle({0, 0}, 0.46);
  constexpr int kRays = 16;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * kPi * i / kRays;
    // Long and short rays alternate, which needs an even kRays to work out all the way round.
    const double reach = i % 2 == 0 ? 0.98 : 0.78;
    const double half = kPi / kRays * 0.55;
    // The ray's base at 0.42 lies inside the disc of radius 0.46, so no gap shows between them.
    p.add(polygon({polar(0.42, a - half), polar(reach, a), polar(0.42, a + half)}));
  }
  return p.transformed(Affine::rotation(-kPi / 2));
}

Shape rose() {
  Path petals;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / 5;
    // Each petal reaches 0.9 from the centre, and neighbours, 72 degrees apart, overlap up to
    // about 0.72 along the line between them. The barbs start inside that overlap at 0.5, so just
    // their tips show.
    petals.add(circle(polar(0.46, a), 0.44, 64));
    // Barbs between the petals.
    const double b = a + kPi / 5;
    petals.add(polygon({polar(0.5, b - 0.22), polar(0.98, b), polar(0.5, b + 0.22)}));
  }
  petals.add(circle({0, 0}, 0.5));
  // Order matters here: the hole of radius 0.27 is cut first, then the disc of 0.17 is put back,
  // leaving a ring 0.1 wide around the heart of the rose.
  return {{united(petals), false}, {circle({0, 0}, 0.27), true}, {circle({0, 0}, 0.17), false}};
}

}  // namespace

Path tulipFlower() {
  // Three petals above a round cup.
  return Path{{ContourBuilder({0, -0.98})
                   .cubicTo({0.14, -0.8}, {0.2, -0.62}, {0.2, -0.44})
                   .cubicTo({0.3, -0.62}, {0.46, -0.78}, {0.66, -0.86})
                   .cubicTo({0.64, -0.5}, {0.6, -0.2}, {0.5, -0.06})
                   .cubicTo({0.36, 0.14}, {0.16, 0.2}, {0, 0.2})
                   .cubicTo({-0.16, 0.2}, {-0.36, 0.14}, {-0.5, -0.06})
                   .cubicTo({-0.6, -0.2}, {-0.64, -0.5}, {-0.66, -0.86})
                   .cubicTo({-0.46, -0.78}, {-0.3, -0.62}, {-0.2, -0.44})
                   .cubicTo({-0.2, -0.62}, {-0.14, -0.8}, {0, -0.98})
                   .done()}};
}

// The stem starts at y = 0.1, inside the cup that ends at 0.2, so both parts join when drawn at
// the same scale. The leaves begin at x = 0.04, within the stem's half-width of 0.06.
Path tulipStemAndLeaves() {
  Path p = rect(-0.06, 0.1, 0.06, 0.98);
  const Contour leaf = ContourBuilder({0.04, 0.92})
                           .cubicTo({0.1, 0.52}, {0.36, 0.3}, {0.7, 0.22})
                           .cubicTo({0.62, 0.56}, {0.4, 0.8}, {0.04, 0.92})
                           .done();
  p.contours.push_back(leaf);
  p.contours.push_back(mirroredX(leaf));
  return p;
}

Shape chargeShape(Charge charge) {
  switch (charge) {
    case Charge::None:
      return {};
    case Charge::Star:
      // With one point up, a five-pointed star reaches -1 at the top but just 0.81 at the bottom;
      // moving it by 0.1 evens that out to about -0.9 and 0.91.
      return solid(star(5, 1.0, 0.42).transformed(Affine::translate(0, 0.1)));
    case Charge::Star6:
      return solid(star(6, 1.0, 0.5));
    case Charge::Crescent:
      return crescent();
    case Charge::Roundel:
      return solid(circle({0, 0}, 0.86, 128));
    case Charge::Annulet:
      return {{circle({0, 0}, 0.86, 128), false}, {circle({0, 0}, 0.56, 128), true}};
    case Charge::Lozenge:
      return solid(polygon({{0, -1}, {0.66, 0}, {0, 1}, {-0.66, 0}}));
    case Charge::Crown:
      return crown();
    case Charge::Tower:
      return tower();
    case Charge::DoubleCross:
      return solid(doubleCross());
    case Charge::Lily:
      return solid(lily());
    case Charge::Tulip: {
      Path p = tulipFlower();
      p.add(tulipStemAndLeaves());
      return solid(p);
    }
    case Charge::Heart:
      return solid(heart());
    case Charge::CrossPattee:
      return solid(crossPattee());
    case Charge::Sun:
      return solid(sun());
    case Charge::Rose:
      return rose();
  }
  // Reached for a value without a case above; it yields an empty shape, as None does.
  return {};
}

}  // namespace picgen
