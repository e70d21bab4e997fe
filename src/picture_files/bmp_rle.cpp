// Runs, literal stretches, row ends and jumps of BMP run-length streams; pixels past a row's end drop.
#include "bmp_rle.h"

#include <utility>

namespace picture {

namespace {

constexpr std::uint8_t kEndOfRow = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kJump = 2;

class RleCanvas {
 public:
  RleCanvas(std::size_t width, std::size_t height)
      : width_(width), height_(height), indexes_(width * height) {}

  void put(std::uint8_t index) {
    if (x_ < width_) indexes_[y_ * width_ + x_] = index;
    ++x_;
  }
  void endRow() {
    x_ = 0;
    ++y_;
  }
  void jump(std::size_t dx, std::size_t dy) {
    x_ += dx;
    y_ += dy;
  }
  bool full() const { return y_ >= height_; }
  std::vector<std::uint8_t> take() { return std::move(indexes_); }

 private:
  std::size_t width_, height_;
  std::size_t x_ = 0, y_ = 0;
  std::vector<std::uint8_t> indexes_;
};

// The index of pixel `n` of a run or literal stretch whose bytes start at `bytes`.
std::uint8_t indexAt(const std::uint8_t* bytes, std::size_t n, bool fourBit) {
  if (!fourBit) return bytes[n];
  const std::uint8_t pair = bytes[n / 2];
  return n % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> expandBmpRle(const std::uint8_t* data, std::size_t size,
                                                      std::size_t width, std::size_t height, bool fourBit) {
  RleCanvas canvas(width, height);
  std::size_t at = 0;
  // Once the rows run out nothing more can show, whatever the stream still holds.
  while (!canvas.full()) {
    if (size - at < 2) return std::nullopt;
    const std::uint8_t count = data[at];
    const std::uint8_t second = data[at + 1];
    at += 2;
    if (count > 0) {
      // A run: one byte repeated, or for RLE4 its two indexes taking turns.
      for (std::size_t n = 0; n < count; ++n) canvas.put(fourBit ? indexAt(&second, n % 2, true) : second);
    } else if (second == kEndOfRow) {
      canvas.endRow();
    } else if (second == kEndOfPicture) {
      break;
    } else if (second == kJump) {
      if (size - at < 2) return std::nullopt;
      canvas.jump(data[at], data[at + 1]);
      at += 2;
    } else {
      // A literal stretch of `second` indexes, padded to a whole number of 16-bit words.
      const std::size_t bytes = fourBit ? (second + 1u) / 2 : second;
      const std::size_t padded = bytes + bytes % 2;
      if (size - at < padded) return std::nullopt;
      for (std::size_t n = 0; n < second; ++n) canvas.put(indexAt(data + at, n, fourBit));
      at += padded;
    }
  }
  return canvas.take();
}

}  // namespace picture
