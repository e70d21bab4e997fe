// Software images: creation, boxes and 8x8 text drawn pixel by pixel with clipping.
#include "platform/images.h"

#include <algorithm>
#include <cmath>

#include "platform/font8x8.h"

namespace platform {

struct Images::Slot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top row first, no gaps
};

namespace {

constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
constexpr int kGlyphSide = 8;

// Nearest pixel, ties away from zero; far-off and infinite values land well outside any image.
std::int64_t nearestPixel(float value) {
  constexpr double kFar = 1e12;
  const double clamped = std::fmax(-kFar, std::fmin(kFar, static_cast<double>(value)));
  return static_cast<std::int64_t>(std::round(clamped));
}

}  // namespace

Images::Images() = default;
Images::~Images() = default;

ImageHandle Images::create(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  auto slot = std::make_unique<Slot>();
  slot->width = width;
  slot->height = height;
  slot->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  slots_.push_back(std::move(slot));
  return static_cast<ImageHandle>(slots_.size());
}

Images::Slot* Images::find(ImageHandle image) const {
  if (image == 0 || image > slots_.size()) return nullptr;
  return slots_[image - 1].get();
}

void Images::free(ImageHandle image) {
  // The slot stays in the list, empty, so its handle is never given out again.
  if (find(image) != nullptr) slots_[image - 1].reset();
}

const std::uint32_t* Images::pixels(ImageHandle image) const {
  const Slot* slot = find(image);
  return slot != nullptr ? slot->pixels.data() : nullptr;
}

int Images::width(ImageHandle image) const {
  const Slot* slot = find(image);
  return slot != nullptr ? slot->width : 0;
}

int Images::height(ImageHandle image) const {
  const Slot* slot = find(image);
  return slot != nullptr ? slot->height : 0;
}

void Images::fillBox(ImageHandle image, float x1, float y1, float x2, float y2, std::uint32_t colour) {
  Slot* slot = find(image);
  // A NaN bound compares false with every pixel, so it selects none.
  if (slot == nullptr || std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const std::int64_t left = std::max<std::int64_t>(nearestPixel(x1), 0);
  const std::int64_t top = std::max<std::int64_t>(nearestPixel(y1), 0);
  const std::int64_t right = std::min<std::int64_t>(nearestPixel(x2), slot->width - 1);
  const std::int64_t bottom = std::min<std::int64_t>(nearestPixel(y2), slot->height - 1);
  for (std::int64_t y = top; y <= bottom; ++y) {
    std::uint32_t* row = slot->pixels.data() + y * slot->width;
    for (std::int64_t x = left; x <= right; ++x) row[x] = colour;
  }
}

void Images::drawText(ImageHandle image, float x, float y, std::string_view text) {
  Slot* slot = find(image);
  if (slot == nullptr || std::isnan(x) || std::isnan(y)) return;
  const std::int64_t originX = nearestPixel(x);
  const std::int64_t originY = nearestPixel(y);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kFont8x8[static_cast<unsigned char>(text[i])];
    const std::int64_t glyphX = originX + static_cast<std::int64_t>(i) * kGlyphSide;
    if (glyphX >= slot->width) break;  // this and every later character lie past the right edge
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      const std::int64_t py = originY + static_cast<std::int64_t>(row);
      if (py < 0 || py >= slot->height) continue;
      for (int column = 0; column < kGlyphSide; ++column) {
        const std::int64_t px = glyphX + column;
        if (px < 0 || px >= slot->width || (glyph[row] & (1u << column)) == 0) continue;
        slot->pixels[static_cast<std::size_t>(py * slot->width + px)] = kTextColour;
      }
    }
  }
}

}  // namespace platform
