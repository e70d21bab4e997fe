// An RGB screenshot in memory, its sub-regions and PNG files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// A pixel of an image.
struct Point {
  int x = 0;
  int y = 0;
};

// A box in image pixels: left, top, width, height.
struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The smallest box holding both.
Box unite(Box a, Box b);

// A square box of side `side` centred on (cx, cy).
Box boxAround(int cx, int cy, int side);

class Image {
 public:
  Image() = default;
  Image(int width, int height)
      : width_(width),
        height_(height),
        rgb_(3u * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return rgb_.empty(); }
  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb colour);

  // Mean colour of the part inside `box`.
  Rgb mean(Box box) const;
  // True when every pixel inside `box` equals the other image's.
  bool sameIn(const Image& other, Box box) const;

  // Writes the image as an 8-bit RGB PNG; false on failure.
  bool savePng(const std::string& path) const;
  // Reads a PNG as 8-bit RGB; nothing when it cannot.
  static std::optional<Image> loadPng(const std::string& path);

 private:
  // Where the pixel's red byte lies in rgb_.
  std::size_t offset(int x, int y) const {
    return 3u *
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x));
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace window_test
