// What a BMP file's headers say about its pixels: size, row order, encoding, palette and channel masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

struct BmpFormat {
  enum class Encoding { Indexed, Rle8, Rle4, Masked };
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;  // per pixel
  Encoding encoding = Encoding::Indexed;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha; Masked only, not yet checked
  // Indexed and RLE only: where the palette starts, how many entries it has, 3 or 4 bytes each.
  std::size_t paletteOffset = 0;
  std::size_t paletteEntries = 0;
  std::size_t paletteEntrySize = 4;
  std::size_t pixelOffset = 0;  // from the start of the file, at most the file's size
};

// Nothing for a file whose headers are not a BMP layout we can show: unknown header sizes, Huffman,
// RLE24, embedded JPEG or PNG, depths that do not fit the encoding, no palette, or tables past the file.
std::optional<BmpFormat> readBmpFormat(const std::uint8_t* data, std::size_t size);

}  // namespace picture
