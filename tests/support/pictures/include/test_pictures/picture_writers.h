// Picture files written byte by byte, as odd as a test needs: BMP with any header, palette, masks and pixel
// stream; PNG chunk by chunk with right checksums.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

void putLittle(Bytes& out, std::uint32_t value, int bytes);
void putBigEndian(Bytes& out, std::uint32_t value);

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

inline constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The CRC-32 PNG chunks carry.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

struct PngChunk {
  const char* type;  // four letters
  Bytes data;
};

// Length, type, data and checksum.
void putPngChunk(Bytes& out, const PngChunk& chunk);
// The signature and the chunks in order.
Bytes pngOf(const std::vector<PngChunk>& chunks);
// An IHDR chunk's data.
Bytes pngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colour,
                std::uint8_t interlace = 0);
// Bytes as a zlib stream of stored deflate blocks.
Bytes zlibStored(const Bytes& raw);

}  // namespace test_support
