// The BMP writer of the decoder tests: plain bytes, so a file can be as odd as a test needs.
#include "bmp_writer.h"

#include <algorithm>

namespace bmp_test {

namespace {

// Drops whatever does not fit: three bytes of 0xRRGGBB give blue, green and red. At most four
// bytes may be asked for, since shifting a 32-bit value by 32 or more is undefined.
void putLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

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

// The header is built apart from the rest because its final length, masks included, decides where
// the pixels start.
Bytes writeBmp(const BmpFile& file) {
  Bytes header;
  // The core layout has no room for compression, colour count or masks, so those settings are
  // dropped, and sizes keep only their low 16 bits.
  if (file.headerSize == 12) {
    putLittle(header, 12, 4);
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
    // Cuts or fills with zeros as needed: a 16-byte header ends after the bit depth, a 124-byte
    // one gets zeros after its last mask, and three masks after a 40-byte one make 52 bytes.
    header.resize(std::max<std::size_t>(file.headerSize, masksEnd), 0);
  }
  // For a 40-byte header and four colours this is 14 + 40 + 16 = 70.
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
    putLittle(out, colour, 3);
    if (!core) out.push_back(0);
  }
  return out;
}

// The height follows from the number of values, so the width must not be zero and must divide that
// number.
Bytes rowsOf(int width, const std::vector<std::uint32_t>& values, int bits, bool topDown) {
  const auto w = static_cast<std::size_t>(width);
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
        // At 4 bits the first value is shifted by 4 and the second by 0. Values must fit their
        // depth, or they would spill into the neighbour's bits.
        row[bit / 8] |=
            static_cast<std::uint8_t>(values[y * w + x] << (8 - bits - static_cast<int>(bit % 8)));
      }
    }
    // Rounds up to a multiple of four: 9 bytes become 12, and 4 stay 4.
    row.resize((row.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace bmp_test
