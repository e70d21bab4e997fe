// Plain bytes, so a picture file can be as odd as a test needs.
#include "test_pictures/picture_writers.h"

#include <algorithm>

namespace test_support {

// Lowest byte first; bytes above the count are dropped, so 0x010203 in two bytes becomes 03 02.
// The count must not pass 4, as the shift would then reach the value's full width.
void putLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Leaves the colour count, masks, palette and pixels at their defaults for the caller to fill in.
BmpFile bmpOf(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bits,
              std::uint32_t compression) {
  BmpFile file;
  file.headerSize = headerSize;
  file.width = width;
  file.height = height;
  file.bits = bits;
  file.compression = compression;
  return file;
}

// The info header is built on its own first, because the pixel offset in the file header depends
// on its final length.
Bytes writeBmp(const BmpFile& file) {
  Bytes header;
  if (file.headerSize == 12) {
    putLittle(header, 12, 4);
    // The core layout has 16-bit sizes, so only the low half of each is kept.
    putLittle(header, static_cast<std::uint32_t>(file.width), 2);
    putLittle(header, static_cast<std::uint32_t>(file.height), 2);
    putLittle(header, 1, 2);
    putLittle(header, file.bits, 2);
  } else {
    putLittle(header, file.headerSize, 4);
    putLittle(header, static_cast<std::uint32_t>(file.width), 4);
    putLittle(header, static_cast<std::uint32_t>(file.height), 4);
    putLittle(header, 1, 2);
    putLittle(header, file.bits, 2);
    putLittle(header, file.compression, 4);
    putLittle(header, static_cast<std::uint32_t>(file.pixels.size()), 4);
    putLittle(header, 2835, 4);
    putLittle(header, 2835, 4);
    putLittle(header, file.coloursUsed, 4);
    putLittle(header, 0, 4);
    for (std::uint32_t mask : file.masks) putLittle(header, mask, 4);
    // Short headers lose their later fields; masks that do not fit follow the header.
    const std::size_t masksEnd = file.masks.empty() ? 0 : 40 + 4 * file.masks.size();
    // With three masks, a 40-byte header grows to 52 bytes while its size field still says 40.
    // Without masks, a size of 16 cuts it after the bit depth, and 124 pads it with zeros.
    header.resize(std::max<std::size_t>(file.headerSize, masksEnd), 0);
  }
  // The file header takes 14 bytes, so a plain 40-byte header without palette puts the pixels at
  // 54.
  const auto offset = static_cast<std::uint32_t>(14 + header.size() + file.palette.size());
  Bytes out{'B', 'M'};
  putLittle(out, offset + static_cast<std::uint32_t>(file.pixels.size()), 4);
  putLittle(out, 0, 4);
  putLittle(out, offset, 4);
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), file.palette.begin(), file.palette.end());
  out.insert(out.end(), file.pixels.begin(), file.pixels.end());
  return out;
}

Bytes paletteOf(const std::vector<std::uint32_t>& colours, bool core) {
  Bytes out;
  for (std::uint32_t colour : colours) {
    // The low byte of 0xRRGGBB is blue, so little-endian order gives blue, green, red.
    putLittle(out, colour, 3);
    if (!core) out.push_back(0);
  }
  return out;
}

Bytes rowsOf(int width, const std::vector<std::uint32_t>& values, int bits, bool topDown) {
  const auto w = static_cast<std::size_t>(width);
  // The width must not be zero; values left over after the last whole row are not written.
  const std::size_t height = values.size() / w;
  Bytes out;
  for (std::size_t r = 0; r < height; ++r) {
    const std::size_t y = topDown ? r : height - 1 - r;
    Bytes row;
    if (bits >= 16) {
      for (std::size_t x = 0; x < w; ++x) putLittle(row, values[y * w + x], bits / 8);
    } else {
      row.resize((w * static_cast<std::size_t>(bits) + 7) / 8);
      for (std::size_t x = 0; x < w; ++x) {
        const std::size_t bit = x * static_cast<std::size_t>(bits);
        // At 4 bits, the first value shifts by 4 into the high half and the second by 0 into the
        // low half. Values must fit their bits, or they spill into a neighbour's.
        row[bit / 8] |=
            static_cast<std::uint8_t>(values[y * w + x] << (8 - bits - static_cast<int>(bit % 8)));
      }
    }
    // A row of 5 bytes grows to 8; one of 8 stays.
    row.resize((row.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putPngChunk(Bytes& out, const PngChunk& chunk) {
  putBigEndian(out, static_cast<std::uint32_t>(chunk.data.size()));
  // Taken after the length, since the checksum covers only the type and the data.
  const std::size_t start = out.size();
  out.insert(out.end(), chunk.type, chunk.type + 4);
  out.insert(out.end(), chunk.data.begin(), chunk.data.end());
  putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

Bytes pngOf(const std::vector<PngChunk>& chunks) {
  Bytes out(kPngSignature.begin(), kPngSignature.end());
  for (const PngChunk& chunk : chunks) putPngChunk(out, chunk);
  return out;
}

Bytes pngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colour,
                std::uint8_t interlace) {
  Bytes data;
  putBigEndian(data, width);
  putBigEndian(data, height);
  // Deflate and adaptive filters, the only ones there are.
  data.insert(data.end(), {depth, colour, 0, 0, interlace});
  return data;
}

Bytes zlibStored(const Bytes& raw) {
  Bytes zlib{0x78, 0x01};
  // A stored block's length has 16 bits, so 70000 bytes split into 65535 and 4465. The test for
  // zero lets empty input still get one final, empty block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    zlib.push_back(at + length == raw.size() ? 1 : 0);
    putLittle(zlib, static_cast<std::uint32_t>(length), 2);
    // Each stored block repeats its length with the bits inverted, as a check.
    putLittle(zlib, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  std::uint32_t a = 1, b = 0;
  // Adler-32: the second sum must add the first one already updated. A single byte of 1 makes both
  // sums 2, stored as 0x00020002.
  for (std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  putBigEndian(zlib, (b << 16) | a);
  return zlib;
}

}  // namespace test_support
