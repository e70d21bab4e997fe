// Shield painting: each layer is filled, then edged with a dark line, like a drawn armorial.
#include "arms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picgen {

namespace {

using D = Division;
using Ord = Ordinary;
using P = Placement;

// Shield units: x runs from -1 to 1, y grows downwards from 0 at the top to 2.4 at the point.
// Because the lower part narrows, this lies above the half height of 1.2.
constexpr double kFessY = 1.05;  // the visual middle of the shield
constexpr double kBand = 0.5;    // width of cross, pale and saltire bands
const Rgb kLine = hex(0x1A1614);

struct Spot {
  Vec2 centre;
  double half;  // half the charge's size
};

// The strip is 10 units long, so its ends always fall outside the shield and get clipped by the
// mask. With y downwards, a positive angle slopes from upper left to lower right.
Path band(Vec2 through, double angle, double width) {
  const Vec2 along{std::cos(angle) * 5, std::sin(angle) * 5};
  const Vec2 across{-std::sin(angle) * width / 2, std::cos(angle) * width / 2};
  return polygon({through - along - across, through + along - across, through + along + across,
                  through - along + across});
}

// The arms slope at 45 degrees, so the vertical distance between the edges is sqrt2 times the
// thickness: 0.48 gives 0.68, which puts the lower tip at 1.30 for an apex at 0.62.
Path chevron(double apex, double thickness) {
  const double drop = thickness * std::numbers::sqrt2;
  return united(polygon({{-4, apex + 4},
                         {0, apex},
                         {4, apex + 4},
                         {4, apex + drop + 4},
                         {0, apex + drop},
                         {-4, apex + drop + 4}}));
}

// The parts painted in the second tincture (the first covers the whole field).
Path secondParts(D division) {
  // Shapes run well past the shield on purpose, since layer() clips them. Tierced fields give an
  // empty path here because paintArms lays their two extra parts itself.
  Path p;
  switch (division) {
    case D::None:
    case D::TiercedPale:
    case D::TiercedPall:
      break;
    case D::PerPale:
      p = rect(0, -1, 3, 4);
      break;
    case D::PerFess:
      p = rect(-3, kFessY, 3, 4);
      break;
    // The dividing line is y = x + 1, which passes through the shield's upper left corner at (-1,
    // 0); the part below it is painted.
    case D::PerBend:
      p = polygon({{-4, -3}, {4, 5}, {-4, 5}});
      break;
    case D::PerBendSinister:
      p = polygon({{4, -3}, {4, 5}, {-4, 5}});
      break;
    case D::Quarterly:
      p = rect(0, -1, 3, kFessY);
      p.add(rect(-3, kFessY, 0, 4));
      break;
    case D::PerSaltire:
      p = polygon({{-4, kFessY - 4}, {0, kFessY}, {-4, kFessY + 4}});
      p.add(polygon({{4, kFessY - 4}, {4, kFessY + 4}, {0, kFessY}}));
      break;
    case D::PerChevron:
      p = polygon({{-4, 4.8}, {0, 0.8}, {4, 4.8}});
      break;
    case D::Paly:
      for (int i = 1; i < 6; i += 2) p.add(rect(-1 + i / 3.0, -1, -1 + (i + 1) / 3.0, 4));
      break;
    case D::Barry:
      // Eight bars of 0.3 fill the height of 2.4, and the odd ones are painted. The last is
      // lengthened by 1 so that no strip of the field shows under the point.
      for (int i = 1; i < 8; i += 2) p.add(rect(-3, i * 0.3, 3, (i + 1) * 0.3 + (i == 7 ? 1 : 0)));
      break;
    case D::Bendy:
      // Stepping i by 2 moves the band 0.64 * sqrt2 down, which is 0.64 measured across it: one
      // painted band of 0.32 and an equal gap.
      for (int i = -6; i <= 6; i += 2)
        p.add(band({0, 1.0 + i * 0.32 * std::numbers::sqrt2}, std::numbers::pi / 4, 0.32));
      break;
    case D::Chequy:
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if ((row + col) % 2 == 1) p.add(rect(-1 + col * 0.4, row * 0.4, -0.6 + col * 0.4, 0.4 + row * 0.4));
      break;
    case D::Gyronny:
      // Eight sectors of 45 degrees, every other one painted, going clockwise from straight up.
      // The radius of 5 keeps the outer chord beyond the shield.
      for (int i = 0; i < 8; i += 2) {
        const double a0 = -std::numbers::pi / 2 + i * std::numbers::pi / 4;
        const double a1 = a0 + std::numbers::pi / 4;
        p.add(polygon({{0, kFessY},
                       {5 * std::cos(a0), kFessY + 5 * std::sin(a0)},
                       {5 * std::cos(a1), kFessY + 5 * std::sin(a1)}}));
      }
      break;
    case D::Lozengy:
      for (int row = -1; row < 7; ++row)
        for (int col = -3; col <= 3; ++col)
          if (row % 2 == 0 && col % 2 == 0) {
            // Painted lozenges sit 0.8 apart across and 1.0 down, so they touch only at their
            // corners and the gaps between them are field lozenges of the same size.
            const Vec2 c{col * 0.4, row * 0.5};
            p.add(polygon({{c.x, c.y - 0.5}, {c.x + 0.4, c.y}, {c.x, c.y + 0.5}, {c.x - 0.4, c.y}}));
          }
      break;
  }
  return united(p);
}

Path ordinaryPath(Ord ordinary) {
  switch (ordinary) {
    case Ord::None:
    // A bordure follows the shield's outline, so paintArms builds it from masks instead.
    case Ord::Bordure:
      return {};
    case Ord::Cross: {
      Path p = rect(-kBand / 2, -1, kBand / 2, 4);
      p.add(rect(-3, kFessY - kBand / 2, 3, kFessY + kBand / 2));
      return united(p);
    }
    case Ord::Saltire: {
      Path p = band({0, kFessY}, std::numbers::pi / 4, kBand);
      p.add(band({0, kFessY}, -std::numbers::pi / 4, kBand));
      return united(p);
    }
    case Ord::Chief:
      return rect(-3, -1, 3, 0.76);
    case Ord::Fess:
      return rect(-3, kFessY - 0.32, 3, kFessY + 0.32);
    case Ord::Pale:
      return rect(-0.34, -1, 0.34, 4);
    case Ord::Bend:
      // Through (0, 1.0) rather than kFessY, so that the middle line runs exactly into the
      // shield's upper corner; the three charges placed on a bend lie on that same line.
      return band({0, 1.0}, std::numbers::pi / 4, 0.56);
    case Ord::BendSinister:
      return band({0, 1.0}, -std::numbers::pi / 4, 0.56);
    case Ord::Chevron:
      return chevron(0.62, 0.48);
  }
  return {};
}

constexpr double kBordure = 0.22;

// Evenly spaced points along a closed contour.
std::vector<Vec2> pointsAlong(const Contour& c, int count, double offset) {
  // lengths[i] is the distance to the start of segment i, and the last entry is the whole
  // perimeter, closing segment included.
  std::vector<double> lengths{0};
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Vec2 d = c[(i + 1) % c.size()] - c[i];
    lengths.push_back(lengths.back() + std::hypot(d.x, d.y));
  }
  std::vector<Vec2> out;
  std::size_t seg = 0;
  for (int k = 0; k < count; ++k) {
    // With a perimeter of 8, count 4 and offset 0.5 the points fall at 1, 3, 5 and 7. The distance
    // only grows with k, so seg never has to go back; an offset from 0 to 1 keeps it within the
    // contour.
    const double at = lengths.back() * (k + offset) / count;
    while (lengths[seg + 1] < at) ++seg;
    const double t = (at - lengths[seg]) / (lengths[seg + 1] - lengths[seg]);
    out.push_back(c[seg] * (1 - t) + c[(seg + 1) % c.size()] * t);
  }
  return out;
}

// Positions are tuned by hand to the sizes in ordinaryPath, so a change to an ordinary there needs
// its spots checked here. The number of spots is also what chargeCount reports.
std::vector<Spot> spotsFor(const Blazon& b) {
  switch (b.placement) {
    case P::Centre:
    case P::Counterchanged:
      // Moved down to clear the chief: the charge spans 0.96 to 2.04, while the chief ends at
      // 0.76.
      if (b.ordinary == Ord::Chief) return {{{0, 1.5}, 0.54}};
      if (b.ordinary == Ord::Bordure) return {{{0, kFessY}, 0.56}};
      return {{{0, kFessY}, 0.66}};
    case P::Three:
      if (b.ordinary == Ord::Chevron) return {{{-0.56, 0.42}, 0.27}, {{0.56, 0.42}, 0.27}, {{0, 1.8}, 0.3}};
      return {{{-0.46, 0.56}, 0.34}, {{0.46, 0.56}, 0.34}, {{0, 1.46}, 0.36}};
    case P::Beside:
      if (b.ordinary == Ord::Pale) return {{{-0.68, 1.0}, 0.26}, {{0.68, 1.0}, 0.26}};
      // A bend falls from upper left to lower right, leaving room at the upper right and lower
      // left; the last return mirrors this.
      if (b.ordinary == Ord::Bend) return {{{0.48, 0.5}, 0.3}, {{-0.42, 1.6}, 0.3}};
      return {{{-0.48, 0.5}, 0.3}, {{0.42, 1.6}, 0.3}};
    case P::OnOrdinary:
      switch (b.ordinary) {
        case Ord::Cross:
        case Ord::Saltire:
          return {{{0, kFessY}, 0.22}};
        case Ord::Chief:
          return {{{-0.6, 0.38}, 0.26}, {{0, 0.38}, 0.26}, {{0.6, 0.38}, 0.26}};
        case Ord::Fess:
          return {{{-0.6, kFessY}, 0.24}, {{0, kFessY}, 0.24}, {{0.6, kFessY}, 0.24}};
        case Ord::Pale:
          return {{{0, 0.38}, 0.24}, {{0, 1.02}, 0.24}, {{0, 1.66}, 0.24}};
        case Ord::Bend:
        case Ord::BendSinister: {
          const double s = b.ordinary == Ord::Bend ? 1 : -1;
          return {{{-0.56 * s, 0.44}, 0.22}, {{0, 1.0}, 0.22}, {{0.56 * s, 1.56}, 0.22}};
        }
        case Ord::Chevron:
          return {{{0, 0.94}, 0.2}, {{-0.62, 1.56}, 0.2}, {{0.62, 1.56}, 0.2}};
        case Ord::Bordure: {
          std::vector<Spot> spots;
          // Twelve small charges on the bordure's middle line, the first half a step along. Each
          // is 0.17 across, so it fits the width of 0.22.
          for (const Vec2 p : pointsAlong(inset(shieldContour(), kBordure / 2), 12, 0.5))
            spots.push_back({p, 0.085});
          return spots;
        }
        case Ord::None:
          return {};
      }
  }
  return {};
}

// Paints in shield units onto a canvas it only refers to, so the canvas must outlive it. Call
// shadowAndField first, then the layers from back to front, and finish last, since each step
// paints over the one before.
class ArmsPainter {
 public:
  ArmsPainter(Canvas& canvas, const Affine& toCanvas)
      : canvas_(canvas),
        toCanvas_(toCanvas),
        unit_(toCanvas.scale()),
        shield_(rasterize(Path{{shieldContour()}}, toCanvas, canvas)) {}

  // Static and given everything it needs, because the constructor calls it to make shield_ itself.
  static Mask rasterize(const Path& p, const Affine& m, const Canvas& c) {
    return picgen::rasterize(p.transformed(m), c.width(), c.height());
  }
  Mask mask(const Path& p) const { return rasterize(p, toCanvas_, canvas_); }
  Mask mask(const Shape& s) const {
    return picgen::rasterize(transformed(s, toCanvas_), canvas_.width(), canvas_.height());
  }

  // Fill, then a dark line just outside the layer's edge; all within the shield.
  void layer(const Mask& m, Tincture t, double line = 0.022) {
    canvas_.paint(intersect(m, shield_), paintOf(t));
    edge(m, line);
  }
  // Line widths come in shield units and are turned into pixels here: 0.022 at 88 pixels a unit is
  // about 1.9 pixels.
  void edge(const Mask& m, double line) { canvas_.paint(intersect(rim(m, line * unit_), shield_), kLine); }

  void shadowAndField(Tincture field) {
    const int off = int(std::lround(0.035 * unit_));
    // The shadow goes down before the field, which then covers all of it but the part shifted out
    // to the lower right.
    canvas_.paint(blur(shifted(shield_, off / 2, off), int(std::lround(0.03 * unit_))), hex(0x3A2A14), 0.45f);
    canvas_.paint(shield_, paintOf(field));
  }

  // Light falling from the upper left, and the shield's own thick outline.
  void finish() {
    const Affine toField = toCanvas_.inverse();
    canvas_.filter(shield_, [&](Rgb c, int x, int y) {
      const Vec2 f = toField.apply({x + 0.5, y + 0.5});
      // t is 0 at the upper left corner and 1 at the lower right of the shield's box, so
      // brightness falls from 1.1 to 0.86. The outline is painted afterwards and stays unshaded.
      const float t = float(std::clamp((f.x + 1) / 2 * 0.35 + f.y / 2.4 * 0.65, 0.0, 1.0));
      return c * (1.1f - 0.24f * t);
    });
    canvas_.paint(rim(shield_, 0.045 * unit_), kLine);
  }

  const Mask& shield() const { return shield_; }

 private:
  Canvas& canvas_;
  Affine toCanvas_;
  double unit_;
  Mask shield_;
};

}  // namespace

Contour shieldContour() {
  return ContourBuilder({-1, 0})
      .lineTo({1, 0})
      .lineTo({1, 1.12})
      .cubicTo({1, 1.78}, {0.56, 2.18}, {0, 2.4})
      .cubicTo({-0.56, 2.18}, {-1, 1.78}, {-1, 1.12})
      .done();
}

std::size_t chargeCount(const Blazon& blazon) {
  // Checked first because spotsFor looks only at the placement and would give a position even
  // without a charge.
  return blazon.charge == Charge::None ? 0 : spotsFor(blazon).size();
}

void paintArms(Canvas& canvas, const Blazon& b, const Affine& toCanvas) {
  ArmsPainter painter(canvas, toCanvas);
  painter.shadowAndField(b.field);

  // Stays empty for plain and tierced fields. Counterchanging reads it, so that placement relies
  // on a field divided in two tinctures.
  Mask second;
  if (b.division == D::TiercedPale) {
    // This covers everything right of the first third, and the next layer covers the last third
    // again, so the order matters.
    painter.layer(painter.mask(rect(-1.0 / 3, -1, 3, 4)), b.field2);
    painter.layer(painter.mask(rect(1.0 / 3, -1, 3, 4)), b.field3);
  } else if (b.division == D::TiercedPall) {
    // A Y: lines from the upper corners meet in the middle and run down to the point.
    painter.layer(painter.mask(polygon({{-4, -3}, {0, kFessY}, {0, 5}, {-4, 5}})), b.field2);
    painter.layer(painter.mask(polygon({{4, -3}, {4, 5}, {0, 5}, {0, kFessY}})), b.field3);
  } else if (b.division != D::None) {
    second = painter.mask(secondParts(b.division));
    painter.layer(second, b.field2);
  }

  if (b.ordinary == Ord::Bordure) {
    const Mask inner = painter.mask(Path{{inset(shieldContour(), kBordure)}});
    const Mask bordure = subtract(painter.shield(), inner);
    canvas.paint(bordure, paintOf(b.ordinaryTincture));
    // Only the inner edge is lined here; the outer one gets its outline from finish().
    painter.edge(inner, 0.022);
  } else if (b.ordinary != Ord::None) {
    painter.layer(painter.mask(ordinaryPath(b.ordinary)), b.ordinaryTincture);
  }

  if (b.charge == Charge::None) {
    painter.finish();
    return;
  }
  const Shape shape = chargeShape(b.charge);
  for (const Spot& s : spotsFor(b)) {
    const Mask m = painter.mask(
        transformed(shape, Affine::translate(s.centre.x, s.centre.y) * Affine::scaling(s.half, s.half)));
    if (b.placement == P::Counterchanged) {
      // Where the field shows the second tincture the charge takes the first, and the other way
      // round; chargeTincture is not used.
      canvas.paint(intersect(m, second), paintOf(b.field));
      canvas.paint(subtract(m, second), paintOf(b.field2));
      painter.edge(m, 0.02);
    } else {
      // Only the charges on a bordure are this small, and they get a thinner line.
      painter.layer(m, b.chargeTincture, s.half < 0.15 ? 0.016 : 0.022);
    }
  }
  painter.finish();
}

Canvas armsCard(const Blazon& blazon) {
  constexpr int kSide = 256;
  Canvas card(kSide, kSide, {});
  card.fill([](int x, int y) {
    const float dx = float(x - 128) / 128.0f, dy = float(y - 128) / 128.0f;
    // The blend is 0 at the centre, 0.5 at the middle of a side and 1 in the corners.
    return mix(hex(0xF7F1E1), hex(0xE6DABD), std::min(1.0f, (dx * dx + dy * dy) * 0.5f));
  });
  const Rgb frame = hex(0x9A7440);
  card.paint(rasterize(stroke(roundedRect(7, 7, 249, 249, 10).contours[0], 2.4, true), kSide, kSide), frame);
  card.paint(rasterize(stroke(roundedRect(12, 12, 244, 244, 6).contours[0], 1.0, true), kSide, kSide), frame,
             0.7f);
  // The shield spans 40 to 216 across and 23 to about 234 down, inside the inner frame at 12 to
  // 244.
  paintArms(card, blazon, Affine::translate(128, 23) * Affine::scaling(88, 88));
  return card;
}

}  // namespace picgen
