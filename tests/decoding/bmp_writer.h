// Writes BMP files byte by byte for the decoder tests: any header size, palette, masks and pixel stream.
#pragma once

#include <cstdint>
#include <vector>

namespace bmp_test {

using Bytes = std::vector<std::uint8_t>;

struct BmpFile {
  std::uint32_t headerSize = 40;  // 12 writes the core layout; others cut one 124-byte header short
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top-down
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<std::uint32_t> masks;  // from byte 40 of the info header on, running past its end if need be
  Bytes palette;
  Bytes pixels;
};

BmpFile bmpOf(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bits,
              std::uint32_t compression = 0);

Bytes writeBmp(const BmpFile& file);

// Palette entries for 0xRRGGBB colours: blue, green, red and, unless core, one unused byte.
Bytes paletteOf(const std::vector<std::uint32_t>& colours, bool core = false);

// Rows of `bits`-bit values given top row first, stored bottom-up or top-down, each padded to four bytes;
// values of 16 bits and more are written little-endian, smaller ones packed from the high bits down.
Bytes rowsOf(int width, const std::vector<std::uint32_t>& values, int bits, bool topDown = false);

}  // namespace bmp_test
