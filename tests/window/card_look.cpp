// Signatures and the face test on card areas of a screenshot.
#include "card_look.h"

#include <cstdlib>

#include "screen_layout.h"

namespace window_test {

namespace {

// Squared, this must equal the 36 cells of Signature, which signatureOf fills row by row.
constexpr int kGrid = 6;
constexpr int kMiddleSide = 120;

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

Signature signatureOf(const Image& screen, Box middle) {
  Signature s;
  // Whole-number division drops the remainder: a side of 125 gives 20-pixel cells and leaves its
  // last 5 pixels unread.
  const int cw = middle.w / kGrid, ch = middle.h / kGrid;
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) s.cells[gy * kGrid + gx] = screen.mean({middle.x + gx * cw, middle.y + gy * ch, cw, ch});
  }
  return s;
}

double distance(const Signature& a, const Signature& b) {
  long sum = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    sum += std::abs(a.cells[i].r - b.cells[i].r) + std::abs(a.cells[i].g - b.cells[i].g) +
           std::abs(a.cells[i].b - b.cells[i].b);
  }
  // 36 cells of 3 channels make 108 terms, so one cell turning from black to white adds only 765 /
  // 108, about 7.1, still under kSamePicture.
  return static_cast<double>(sum) / (3.0 * static_cast<double>(a.cells.size()));
}

Box cardMiddle(int p) {
  const Point c = cardCentre(p);
  return boxAround(c.x, c.y, kMiddleSide);
}

Box cardArea(int p) {
  const Point c = cardCentre(p);
  return boxAround(c.x, c.y, kCardSide);
}

bool showsFace(const Image& screen, int p) {
  const Point c = cardCentre(p);
  // Inside the card edge, outside the shield: small boxes near the four corners.
  const int reach = kCardSide / 2 - kCardSide / 8;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      // One dark corner is enough to rule out a face; a mean brightness of exactly 170 still
      // counts as light.
      if (brightness(screen.mean(boxAround(c.x + sx * reach, c.y + sy * reach, 8))) < 170) return false;
    }
  }
  return true;
}

}  // namespace window_test
