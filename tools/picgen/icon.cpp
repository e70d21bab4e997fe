// The icon is drawn from outlines rather than shrunk pictures, so it stays crisp at 48 px.
#include "icon.h"

#include <numbers>

#include "armory.h"
#include "arms.h"
#include "charges.h"

namespace picgen {

namespace {

constexpr int kSide = 256;
constexpr double kHalfW = 70, kHalfH = 92;  // card size

Mask fill(const Path& p) { return rasterize(p, kSide, kSide); }

// Built around the origin and then placed. The corner radius shrinks with the inset, so an inset
// of 10 leaves 14 - 6 = 8.
Path card(const Affine& place, double inset = 0) {
  return roundedRect(-kHalfW + inset, -kHalfH + inset, kHalfW - inset, kHalfH - inset, 14 - inset * 0.6)
      .transformed(place);
}

// The shift comes after placing, in picture pixels, so both tilted cards throw their shadow the
// same way. Call it before painting the card, which must cover it.
void shadowOf(Canvas& c, const Affine& place) {
  c.paint(blur(shifted(fill(card(place)), 4, 7), 6), hex(0x000000), 0.45f);
}

}  // namespace

Canvas appIcon() {
  Canvas c(kSide, kSide);
  const double degree = std::numbers::pi / 180;
  // Turned about its own centre first, then moved there; with y down a negative angle leans the
  // card to the left.
  const Affine back = Affine::translate(98, 124) * Affine::rotation(-13 * degree);
  const Affine front = Affine::translate(154, 134) * Affine::rotation(9 * degree);

  shadowOf(c, back);
  c.paint(fill(card(back)), hex(0x7E0E16));
  // The shade depends on the picture's coordinates, not the card's: it runs from the top left
  // corner of the icon to the bottom right.
  c.paint(fill(card(back, 3)),
          [&](int x, int y) { return mix(hex(0xD02A33), hex(0x9A1520), float(x + y) / 512.0f); });
  c.paint(fill(stroke(card(back, 10).contours[0], 3, true)), hex(0xF6E7C1));
  const Affine tulip = back * Affine::translate(0, -2) * Affine::scaling(44, 44);
  c.paint(fill(united(tulipStemAndLeaves()).transformed(tulip)), hex(0x49A055));
  // The extra shift is in the tulip's own units, so the flower rises 0.08 * 44, about 3.5 px,
  // along the tilted card.
  c.paint(fill(tulipFlower().transformed(tulip * Affine::translate(0, -0.08))), hex(0xF6E7C1));

  shadowOf(c, front);
  c.paint(fill(card(front)), hex(0x8A6838));
  c.paint(fill(card(front, 2.5)), hex(0xF6EFDD));
  c.paint(fill(stroke(card(front, 8).contours[0], 2, true)), hex(0x9A7440));
  paintArms(c, armory()[0], front * Affine::translate(0, -66) * Affine::scaling(56, 56));
  return c;
}

}  // namespace picgen
