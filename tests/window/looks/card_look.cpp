// Signatures, the face test and the search for a sinking card on screenshots.
#include "looks/card_look.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace window_test {

namespace {

// Boils pictures down to 12x12 grids of mean colours and compares two grids by their worst cell.
// signatureOf lays its grid on whole pixels of a given box, while cardSignature lays one by
// fractions of a pixel over a card at a given height. Both cut the same number of cells, so
// distance can compare boxes of different sizes. sunkTop relies on that when it tries one height
// after another against a single face.
constexpr int kGrid = 12;
constexpr int kMiddleSide = 120;

int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// The mean colour over [x0, x1) x [y0, y1) in pixels, each pixel weighted by how much of it lies inside.
Rgb areaMean(const Image& screen, double x0, double y0, double x1, double y1) {
  double r = 0, g = 0, b = 0, total = 0;
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(screen.height(), static_cast<int>(std::ceil(y1)));
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int right = std::min(screen.width(), static_cast<int>(std::ceil(x1)));
  for (int y = top; y < bottom; ++y) {
    // A pixel cut by the edge counts only for the part inside: from x0 = 10.25 to x1 = 12.5,
    // columns 10, 11 and 12 weigh 0.75, 1 and 0.5.
    const double wy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
    for (int x = left; x < right; ++x) {
      const double w = wy * (std::min(x + 1.0, x1) - std::max(static_cast<double>(x), x0));
      const Rgb c = screen.at(x, y);
      r += w * c.r;
      g += w * c.g;
      b += w * c.b;
      total += w;
    }
  }
  // An area wholly off the screen has gathered no weight to divide by.
  if (total <= 0) return {};
  return {static_cast<int>(std::lround(r / total)), static_cast<int>(std::lround(g / total)),
          static_cast<int>(std::lround(b / total))};
}

}  // namespace

Signature signatureOf(const Image& screen, Box box) {
  Signature s;
  for (int gy = 0; gy < kGrid; ++gy) {
    // Neighbouring cells share an edge, so no pixel is skipped or counted twice when 12 does not
    // divide the side: 100 px give edges at 0, 8, 16, 25 and so on.
    const int y0 = box.y + gy * box.h / kGrid, y1 = box.y + (gy + 1) * box.h / kGrid;
    for (int gx = 0; gx < kGrid; ++gx) {
      const int x0 = box.x + gx * box.w / kGrid, x1 = box.x + (gx + 1) * box.w / kGrid;
      s.cells[static_cast<std::size_t>(gy * kGrid + gx)] = screen.mean({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return s;
}

Signature cardSignature(const Image& screen, int p, double top) {
  const test_support::TablePlace place = test_support::cardPlace(p);
  const test_support::WindowPoint c = test_support::windowPoint(place.x, top, place.z);
  // The side shrinks as `top` sinks: 120 px with 10 px cells at kCardTop, 96 px with 8 px cells
  // once 5.0 - top has grown by a quarter.
  const double side = kMiddleSide * (5.0 - kCardTop) / (5.0 - top);
  const double x0 = c.x - side / 2, y0 = c.y - side / 2, cell = side / kGrid;
  Signature s;
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      s.cells[static_cast<std::size_t>(gy * kGrid + gx)] =
          areaMean(screen, x0 + gx * cell, y0 + gy * cell, x0 + (gx + 1) * cell, y0 + (gy + 1) * cell);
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
  // Channel differences of 60, 30 and 0 in the worst cell give 30, which no longer passes as the
  // same picture, since callers ask for less than kSamePicture.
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

bool middleShows(int p, double top) {
  const Box middle = cardMiddle(p, top), place = cardArea(p);
  return middle.x >= place.x && middle.y >= place.y && middle.x + middle.w <= place.x + place.w &&
         middle.y + middle.h <= place.y + place.h;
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
  // Starting at the limit leaves the result empty unless some height comes in below it.
  double bestDistance = kSamePicture;
  // Each height is computed from the step number, so rounding errors do not add up, and the 1e-9
  // keeps `lowest` itself in: a range of 1.6 tries 161 heights.
  for (int step = 0; highest - 0.01 * step >= lowest - 1e-9; ++step) {
    const double top = highest - 0.01 * step;
    const double d = distance(cardSignature(screen, p, top), face);
    if (d < bestDistance) {
      bestDistance = d;
      best = top;
    }
  }
  return best;
}

}  // namespace window_test
