// Software images: boxes and 8x8 text drawn pixel by pixel into 0xAARRGGBB words, with no window needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// A software image of 0xAARRGGBB words; handle 0 is none.
using ImageHandle = std::uint32_t;

class Images {
 public:
  Images();
  ~Images();
  Images(const Images&) = delete;
  Images& operator=(const Images&) = delete;

  // 0 for a side below 1; a handle is never given out twice.
  ImageHandle create(int width, int height);
  // Coordinates round to the nearest pixel (halves away from zero); pixels off the image are skipped.
  void fillBox(ImageHandle image, float x1, float y1, float x2, float y2, std::uint32_t colour);
  void drawText(ImageHandle image, float x, float y, std::string_view text);

  // Pixel memory of an image, top row first; null for none.
  const std::uint32_t* pixels(ImageHandle image) const;
  int width(ImageHandle image) const;
  int height(ImageHandle image) const;
  void free(ImageHandle image);

 private:
  struct Slot;
  Slot* find(ImageHandle image) const;
  std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace platform
