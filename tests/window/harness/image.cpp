// Pixel access, box statistics and PNG files for screenshots.
#include "harness/image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace window_test {

namespace {

// Clamps the two edges rather than the size, so only the part inside the image is kept: x -5 with
// width 20 becomes x 0 with width 15. A box wholly outside ends up with zero width or height,
// which makes the loops over it do nothing.
Box clip(Box box, int width, int height) {
  const int x0 = std::clamp(box.x, 0, width);
  const int y0 = std::clamp(box.y, 0, height);
  const int x1 = std::clamp(box.x + box.w, 0, width);
  const int y1 = std::clamp(box.y + box.h, 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// An empty box still counts by its corner: a default Box united with {10, 10, 5, 5} gives {0, 0,
// 15, 15}. Start a running union from a real box.
Box unite(Box a, Box b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Box boxAround(int cx, int cy, int side) { return {cx - side / 2, cy - side / 2, side, side}; }

Rgb Image::at(int x, int y) const {
  const std::size_t i = offset(x, y);
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

// The coordinates are not checked, and the cast keeps just the low eight bits, so each channel
// must be 0 to 255.
void Image::set(int x, int y, Rgb colour) {
  const std::size_t i = offset(x, y);
  rgb_[i] = static_cast<std::uint8_t>(colour.r);
  rgb_[i + 1] = static_cast<std::uint8_t>(colour.g);
  rgb_[i + 2] = static_cast<std::uint8_t>(colour.b);
}

Rgb Image::mean(Box box) const {
  const Box c = clip(box, width_, height_);
  long r = 0, g = 0, b = 0;
  for (int y = c.y; y < c.y + c.h; ++y) {
    for (int x = c.x; x < c.x + c.w; ++x) {
      const Rgb p = at(x, y);
      r += p.r;
      g += p.g;
      b += p.b;
    }
  }
  // At least 1, so a box with nothing inside the image gives black instead of dividing by zero.
  const long n = std::max(1L, static_cast<long>(c.w) * c.h);
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Images of different sizes are never the same, while a box with no pixels inside the image always
// is.
bool Image::sameIn(const Image& other, Box box) const {
  if (other.width_ != width_ || other.height_ != height_) return false;
  const Box c = clip(box, width_, height_);
  for (int y = c.y; y < c.y + c.h; ++y) {
    const auto row = rgb_.begin() + 3 * (static_cast<long>(y) * width_ + c.x);
    const auto otherRow = other.rgb_.begin() + 3 * (static_cast<long>(y) * width_ + c.x);
    if (!std::equal(row, row + 3 * c.w, otherRow)) return false;
  }
  return true;
}

bool Image::savePng(const std::string& path) const {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in any later write call
  // also frees the structs and returns false here. The file is closed by its unique_ptr.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height_; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgb_.data() + offset(0, y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<Image> Image::loadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 tells libpng the rows are packed without padding, which is how rgb_ holds
  // them.
  if (!png_image_finish_read(&png, nullptr, image.rgb_.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace window_test
