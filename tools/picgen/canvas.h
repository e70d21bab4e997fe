// A floating-point RGBA picture and painting through coverage masks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "mask.h"

namespace picgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb mix(Rgb a, Rgb b, float t);
Rgb hex(std::uint32_t rrggbb);

struct Rgba {
  Rgb rgb;
  float a = 1;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);  // opaque
  Canvas(int width, int height);            // transparent

  int width() const { return width_; }
  int height() const { return height_; }
  const Rgba& at(int x, int y) const { return px_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
  Rgba& at(int x, int y) { return px_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }

  void paint(const Mask& mask, Rgb colour, float opacity = 1);
  void paint(const Mask& mask, const std::function<Rgb(int, int)>& colour, float opacity = 1);
  // Recolours covered pixels: the old colour goes in, the new one is blended by coverage.
  void filter(const Mask& mask, const std::function<Rgb(Rgb, int, int)>& change);
  void fill(const std::function<Rgb(int, int)>& colour);
  // Copies another canvas in with its top left corner at (x, y), blending by its alpha.
  void place(const Canvas& other, int x, int y);

  // Area-averaged shrink (or stretch) to the given size.
  Canvas resized(int width, int height) const;
  // Makes the picture exactly the same turned half a turn, by averaging it with its turned self.
  void makeHalfTurnSymmetric();

  // 8-bit channels, rounded; 3 or 4 per pixel.
  std::vector<std::uint8_t> rgbBytes() const;
  std::vector<std::uint8_t> rgbaBytes() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> px_;
};

}  // namespace picgen
