// Reads a BMP's pixel rows: palette indexes, run-length streams or masked pixels.
#include "picture_files/bmp_decoder.h"

#include <vector>

#include "bmp_channels.h"
#include "bmp_format.h"
#include "bmp_rle.h"
#include "byte_order.h"

namespace picture {

namespace {

using Pixels = std::vector<std::uint32_t>;

// Palette entries are blue, green, red, then an unused byte (none in the core layout); they show opaque.
std::vector<std::uint32_t> readPalette(const std::uint8_t* data, const BmpFormat& format) {
  std::vector<std::uint32_t> palette(format.paletteEntries);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint8_t* entry = data + format.paletteOffset + i * format.paletteEntrySize;
    palette[i] = 0xFF000000u | (byteAt(entry, 2) << 16) | (byteAt(entry, 1) << 8) | byteAt(entry, 0);
  }
  return palette;
}

// An index past a short palette takes entry 0, as the pixels a run-length stream leaves out do: one rule
// for every pixel the file names no colour for.
std::uint32_t colourAt(const std::vector<std::uint32_t>& palette, std::size_t index) {
  return index < palette.size() ? palette[index] : palette[0];
}

// Stored row r lands on picture row y, top row first.
std::size_t pictureRow(const BmpFormat& format, std::size_t r) {
  return format.topDown ? r : static_cast<std::size_t>(format.height) - 1 - r;
}

// The stored rows, each padded to four bytes; null if the file is too short to hold them all.
const std::uint8_t* rowsIn(const std::uint8_t* data, std::size_t size, const BmpFormat& format,
                           std::size_t& stride) {
  const std::uint64_t rowBits =
      static_cast<std::uint64_t>(format.width) * static_cast<std::uint64_t>(format.bits);
  const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
  if (rowBytes > (size - format.pixelOffset) / static_cast<std::uint64_t>(format.height)) return nullptr;
  stride = static_cast<std::size_t>(rowBytes);
  return data + format.pixelOffset;
}

bool readIndexed(const std::uint8_t* data, std::size_t size, const BmpFormat& format, Pixels& pixels) {
  std::size_t stride = 0;
  const std::uint8_t* rows = rowsIn(data, size, format, stride);
  if (rows == nullptr) return false;
  const std::vector<std::uint32_t> palette = readPalette(data, format);
  const auto width = static_cast<std::size_t>(format.width);
  const auto bits = static_cast<std::size_t>(format.bits);
  const unsigned indexMask = (1u << bits) - 1;
  for (std::size_t r = 0; r < static_cast<std::size_t>(format.height); ++r) {
    const std::uint8_t* row = rows + r * stride;
    std::uint32_t* out = pixels.data() + pictureRow(format, r) * width;
    for (std::size_t x = 0; x < width; ++x) {
      // The leftmost pixel sits in the highest bits of its byte.
      const std::size_t bit = x * bits;
      out[x] = colourAt(palette, (row[bit / 8] >> (8 - bits - bit % 8)) & indexMask);
    }
  }
  return true;
}

bool readRunLength(const std::uint8_t* data, std::size_t size, const BmpFormat& format, Pixels& pixels) {
  const auto width = static_cast<std::size_t>(format.width);
  const auto height = static_cast<std::size_t>(format.height);
  const auto indexes = expandBmpRle(data + format.pixelOffset, size - format.pixelOffset, width, height,
                                    format.encoding == BmpFormat::Encoding::Rle4);
  if (!indexes) return false;
  const std::vector<std::uint32_t> palette = readPalette(data, format);
  for (std::size_t r = 0; r < height; ++r) {
    std::uint32_t* out = pixels.data() + pictureRow(format, r) * width;
    for (std::size_t x = 0; x < width; ++x) out[x] = colourAt(palette, (*indexes)[r * width + x]);
  }
  return true;
}

bool readMasked(const std::uint8_t* data, std::size_t size, const BmpFormat& format, Pixels& pixels) {
  const std::optional<BmpChannels> channels = bmpChannels(format.masks, format.bits);
  std::size_t stride = 0;
  const std::uint8_t* rows = rowsIn(data, size, format, stride);
  if (!channels || rows == nullptr) return false;
  const auto width = static_cast<std::size_t>(format.width);
  const auto bytes = static_cast<std::size_t>(format.bits / 8);
  std::uint32_t alphaSeen = 0;
  for (std::size_t r = 0; r < static_cast<std::size_t>(format.height); ++r) {
    const std::uint8_t* row = rows + r * stride;
    std::uint32_t* out = pixels.data() + pictureRow(format, r) * width;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytes; ++i)
        pixel |= static_cast<std::uint32_t>(row[x * bytes + i]) << (8 * i);
      out[x] = bmpArgb(pixel, *channels);
      alphaSeen |= out[x];
    }
  }
  // Many writers leave the alpha bits zero without meaning it: a picture with no visible pixel shows opaque.
  if ((alphaSeen >> 24) == 0) {
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
  }
  return true;
}

}  // namespace

bool decodeBmp(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out) {
  const std::optional<BmpFormat> format = readBmpFormat(data, size);
  if (!format || format->width > maxSide || format->height > maxSide) return false;
  Pixels pixels(static_cast<std::size_t>(format->width) * static_cast<std::size_t>(format->height));
  bool read = false;
  switch (format->encoding) {
    case BmpFormat::Encoding::Indexed:
      read = readIndexed(data, size, *format, pixels);
      break;
    case BmpFormat::Encoding::Rle8:
    case BmpFormat::Encoding::Rle4:
      read = readRunLength(data, size, *format, pixels);
      break;
    case BmpFormat::Encoding::Masked:
      read = readMasked(data, size, *format, pixels);
      break;
  }
  if (!read) return false;
  out.width = format->width;
  out.height = format->height;
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace picture
