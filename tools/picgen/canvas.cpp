// Painting, resizing and byte conversion of Canvas.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

// Keeps each pixel as a straight, unpremultiplied colour with its own alpha and builds the
// painting on that. Both paint calls and place go through blend, which composes one source over
// one pixel; filter changes the colour but leaves alpha alone, and fill overwrites both. Channels
// are not limited while painting, so sums above 1 survive until the byte conversion clamps them.
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Source-over for straight alpha: the old colour counts by what still shows through, and the sum
// is divided by the new alpha. With a = 0.5 over an alpha of 0.5, outA is 0.75 and keep is 0.25,
// so the result is two thirds src and one third dst.
void blend(Rgba& dst, Rgb src, float a) {
  // Besides saving work, this keeps outA from being zero in the division below when both alphas
  // are 0.
  if (a <= 0) return;
  const float outA = a + dst.a * (1 - a);
  const float keep = dst.a * (1 - a);
  dst.rgb = (src * a + dst.rgb * keep) * (1 / outA);
  dst.a = outA;
}

}  // namespace

Rgb mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

Rgb hex(std::uint32_t v) {
  return {float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), px_(std::size_t(width) * std::size_t(height), Rgba{fill, 1}) {}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(std::size_t(width) * std::size_t(height), Rgba{{}, 0}) {}

// Walks pixels and coverage with one flat index, so the mask must have the canvas's own width and
// height.
void Canvas::paint(const Mask& mask, Rgb colour, float opacity) {
  for (std::size_t i = 0; i < px_.size(); ++i) blend(px_[i], colour, mask.cover[i] * opacity);
}

void Canvas::paint(const Mask& mask, const std::function<Rgb(int, int)>& colour, float opacity) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float a = mask.at(x, y) * opacity;
      if (a > 0) blend(at(x, y), colour(x, y), a);
    }
}

void Canvas::filter(const Mask& mask, const std::function<Rgb(Rgb, int, int)>& change) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float a = mask.at(x, y);
      if (a <= 0) continue;
      Rgba& p = at(x, y);
      p.rgb = mix(p.rgb, change(p.rgb, x, y), a);
    }
}

void Canvas::fill(const std::function<Rgb(int, int)>& colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) at(x, y) = {colour(x, y), 1};
}

void Canvas::place(const Canvas& other, int ox, int oy) {
  for (int y = 0; y < other.height(); ++y)
    for (int x = 0; x < other.width(); ++x) {
      const int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      blend(at(tx, ty), other.at(x, y).rgb, other.at(x, y).a);
    }
}

// Going from 3 pixels to 2, sx is 1.5 and the first target pixel takes source pixel 0 with weight
// 1 and pixel 1 with weight 0.5. A box reaching past the border is cut there, and dividing by the
// weight really gathered keeps the edge from fading.
Canvas Canvas::resized(int width, int height) const {
  Canvas out(width, height);
  const double sx = double(width_) / width;
  const double sy = double(height_) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Box of source area under the target pixel, at least one source pixel wide.
      const double x0 = x * sx, x1 = std::max(x0 + 1, (x + 1) * sx);
      const double y0 = y * sy, y1 = std::max(y0 + 1, (y + 1) * sy);
      Rgb sum;
      float alpha = 0, total = 0;
      for (int j = int(y0); j < int(std::ceil(y1)) && j < height_; ++j)
        for (int i = int(x0); i < int(std::ceil(x1)) && i < width_; ++i) {
          const float w = float((std::min(x1, i + 1.0) - std::max(x0, double(i))) *
                                (std::min(y1, j + 1.0) - std::max(y0, double(j))));
          const Rgba& p = at(i, j);
          // Weighting by alpha as well keeps the colour of transparent pixels out of the average.
          sum = sum + p.rgb * (w * p.a);
          alpha += w * p.a;
          total += w;
        }
      out.at(x, y) = {alpha > 0 ? sum * (1 / alpha) : Rgb{}, total > 0 ? alpha / total : 0};
    }
  return out;
}

void Canvas::makeHalfTurnSymmetric() {
  const std::size_t n = px_.size();
  for (std::size_t i = 0; i < n / 2; ++i) {
    Rgba& a = px_[i];
    // Index n - 1 - i is the pixel at (width - 1 - x, height - 1 - y). With an odd pixel count the
    // middle one is its own partner and stays as it is.
    Rgba& b = px_[n - 1 - i];
    const Rgba mean{(a.rgb + b.rgb) * 0.5f, (a.a + b.a) / 2};
    a = b = mean;
  }
}

std::vector<std::uint8_t> Canvas::rgbBytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 3);
  for (const Rgba& p : px_) {
    out.push_back(toByte(p.rgb.r));
    out.push_back(toByte(p.rgb.g));
    out.push_back(toByte(p.rgb.b));
  }
  return out;
}

std::vector<std::uint8_t> Canvas::rgbaBytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 4);
  for (const Rgba& p : px_) {
    out.push_back(toByte(p.rgb.r));
    out.push_back(toByte(p.rgb.g));
    out.push_back(toByte(p.rgb.b));
    out.push_back(toByte(p.a));
  }
  return out;
}

}  // namespace picgen
