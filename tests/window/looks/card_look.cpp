// Signatures, the face test and the search for a sinking card on screenshots.
#include "looks/card_look.h"

#include <algorithm>
#include <cstdlib>

namespace window_test {

namespace {

constexpr int kGrid = 12;
constexpr int kMiddleSide = 120;

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

Signature signatureOf(const Image& screen, Box box) {
  Signature s;
  for (int gy = 0; gy < kGrid; ++gy) {
    const int y0 = box.y + gy * box.h / kGrid, y1 = box.y + (gy + 1) * box.h / kGrid;
    for (int gx = 0; gx < kGrid; ++gx) {
      const int x0 = box.x + gx * box.w / kGrid, x1 = box.x + (gx + 1) * box.w / kGrid;
      s.cells[static_cast<std::size_t>(gy * kGrid + gx)] = screen.mean({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return s;
}

double distance(const Signature& a, const Signature& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    worst = std::max(worst, std::abs(a.cells[i].r - b.cells[i].r) + std::abs(a.cells[i].g - b.cells[i].g) +
                                std::abs(a.cells[i].b - b.cells[i].b));
  }
  return worst / 3.0;
}

Box cardMiddle(int p, double top) {
  const Point c = cardCentre(p, top);
  const int side = static_cast<int>(kMiddleSide * (5.0 - kCardTop) / (5.0 - top) + 0.5);
  return boxAround(c.x, c.y, side);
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
      if (brightness(screen.mean(boxAround(c.x + sx * reach, c.y + sy * reach, 8))) < 170) return false;
    }
  }
  return true;
}

std::optional<double> sunkTop(const Image& screen, int p, const Signature& face, double highest,
                              double lowest) {
  std::optional<double> best;
  double bestDistance = kSamePicture;
  for (int step = 0; highest - 0.01 * step >= lowest - 1e-9; ++step) {
    const double top = highest - 0.01 * step;
    const double d = distance(signatureOf(screen, cardMiddle(p, top)), face);
    if (d < bestDistance) {
      bestDistance = d;
      best = top;
    }
  }
  return best;
}

}  // namespace window_test
