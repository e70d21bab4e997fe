// The strip is a 256x32 image (red, white 8x8 text at (1, 4)) stretched onto its box: redrawn here alike.
#include "looks/status_strip_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "test_pictures/strip_oracle.h"

namespace window_test {

namespace {

using test_support::kStripHeight;
using test_support::kStripWidth;
constexpr int kTextX = test_support::kStripTextX;
constexpr int kTextY = test_support::kStripTextY;

using Strip = std::array<std::array<double, kStripWidth>, kStripHeight>;

double& cell(Strip& s, int x, int y) { return s[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
double cell(const Strip& s, int x, int y) {
  return s[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

bool isStripRed(Rgb p) { return p.r >= 110 && p.r <= 190 && p.g <= 50 && p.b <= 40; }

// Green channel of the strip image with `text` drawn as the game draws it.
Strip drawStrip(const std::string& text) {
  const std::vector<std::uint32_t> pixels = test_support::expectedStrip(text);
  Strip s;
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x)
      cell(s, x, y) =
          static_cast<double>((pixels[static_cast<std::size_t>(y * kStripWidth + x)] >> 8) & 0xFF);
  }
  return s;
}

// Linear filtering as the texture unit does it, clamped at the edges.
double sample(const Strip& s, double u, double v) {
  const double x = std::clamp(u - 0.5, 0.0, kStripWidth - 1.0);
  const double y = std::clamp(v - 0.5, 0.0, kStripHeight - 1.0);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, kStripWidth - 1), y1 = std::min(y0 + 1, kStripHeight - 1);
  const double fx = x - x0, fy = y - y0;
  const double top = cell(s, x0, y0) * (1 - fx) + cell(s, x1, y0) * fx;
  const double bottom = cell(s, x0, y1) * (1 - fx) + cell(s, x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Where the strip image lands on screen: the box, plus a small shift found by alignment.
struct Placement {
  Box box;
  double dx = 0.0;
  double dy = 0.0;
};

// Mean difference over the screen pixels that show characters `from` to `to` (exclusive) of the text row.
double mismatch(const Image& screen, const Placement& at, const Strip& expected, int from, int to) {
  const Box& box = at.box;
  const double sx = static_cast<double>(kStripWidth) / box.w;
  const double sy = static_cast<double>(kStripHeight) / box.h;
  const int x0 = box.x + static_cast<int>((kTextX + 8.0 * from) / sx);
  const int x1 = box.x + static_cast<int>((kTextX + 8.0 * to) / sx);
  const int y0 = box.y + static_cast<int>(kTextY / sy) - 1;
  const int y1 = box.y + static_cast<int>(std::ceil((kTextY + 8.0) / sy)) + 1;
  double sum = 0.0;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double want = sample(expected, (x - box.x - at.dx + 0.5) * sx, (y - box.y - at.dy + 0.5) * sy);
      sum += std::abs(want - screen.at(x, y).g);
      ++n;
    }
  }
  return n == 0 ? std::numeric_limits<double>::max() : sum / n;
}

// The texture may land up to a pixel or two off the box edges: align on the fixed "Probak: " first.
Placement align(const Image& screen, Box box) {
  const std::string fixed = "Probak: ";
  const Strip expected = drawStrip(fixed);
  Placement best{box};
  double bestScore = std::numeric_limits<double>::max();
  for (double dx = -2.0; dx <= 2.0; dx += 0.25) {
    for (double dy = -2.0; dy <= 2.0; dy += 0.25) {
      const Placement at{box, dx, dy};
      const double score = mismatch(screen, at, expected, 0, static_cast<int>(fixed.size()));
      if (score < bestScore) {
        bestScore = score;
        best = at;
      }
    }
  }
  return best;
}

}  // namespace

std::optional<Box> findStrip(const Image& screen) {
  int minX = screen.width(), minY = screen.height(), maxX = -1, maxY = -1;
  // Above the top row of cards, whose red backs must not count.
  for (int y = 0; y < 52; ++y) {
    for (int x = screen.width() / 2; x < screen.width(); ++x) {
      if (!isStripRed(screen.at(x, y))) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX - minX < 50 || maxY - minY < 10) return std::nullopt;
  return Box{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::optional<TriesReading> readTries(const Image& screen, int maxTries) {
  const std::optional<Box> box = findStrip(screen);
  if (!box) return std::nullopt;
  const Placement at = align(screen, *box);
  TriesReading best{-1, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (int n = 0; n <= maxTries; ++n) {
    // Judged after the fixed "Probak: " and before the seconds, which vary.
    const std::string text = "Probak: " + std::to_string(n) + " Ido (mp): ";
    const double score = mismatch(screen, at, drawStrip(text), 8, static_cast<int>(text.size()));
    if (score < best.score) {
      best.runnerUp = best.score;
      best.score = score;
      best.tries = n;
    } else {
      best.runnerUp = std::min(best.runnerUp, score);
    }
  }
  return best;
}

}  // namespace window_test
