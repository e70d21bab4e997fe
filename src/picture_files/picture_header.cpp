// Checks a BMP or PNG header's magic, layout and size before the decoder may allocate anything.
#include "picture_files/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "bmp_format.h"
#include "byte_order.h"

namespace picture {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngIhdrEnd = 8 + 8 + 13 + 4;  // signature, chunk length and type, IHDR data, CRC

// Uses the same header reader as decodeBmp, so both accept the same layouts. The height arrives
// positive even for rows stored top-down.
std::optional<PictureHeader> readBmp(const std::uint8_t* data, std::size_t size) {
  const std::optional<BmpFormat> format = readBmpFormat(data, size);
  if (!format) return std::nullopt;
  return PictureHeader{PictureHeader::Kind::Bmp, format->width, format->height};
}

std::optional<PictureHeader> readPng(const std::uint8_t* data, std::size_t size) {
  // These 33 bytes cover every read below, so no later step needs its own bounds check. The CRC
  // must be present but its value is not compared here.
  if (size < kPngIhdrEnd) return std::nullopt;
  const std::uint8_t* chunk = data + sizeof kPngSignature;
  // IHDR has to be the first chunk, with exactly 13 data bytes; its width and height then sit 8
  // and 12 bytes into the chunk.
  if (bigEndian32(chunk) != 13 || chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R') {
    return std::nullopt;
  }
  const std::uint32_t width = bigEndian32(chunk + 8);
  const std::uint32_t height = bigEndian32(chunk + 12);
  // The sides are unsigned in the file, and one above INT32_MAX would not fit the int fields.
  if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureHeader{PictureHeader::Kind::Png, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(const std::uint8_t* data, std::size_t size, int maxSide) {
  if (data == nullptr) return std::nullopt;
  std::optional<PictureHeader> header;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    header = readBmp(data, size);
  } else if (size >= sizeof kPngSignature &&
             std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) {
    header = readPng(data, size);
  }
  // Bytes matching neither signature leave header empty and end here too. A PNG side of 0 passes
  // readPng and is refused at this point, while a side equal to maxSide is accepted.
  if (!header || header->width <= 0 || header->height <= 0 || header->width > maxSide ||
      header->height > maxSide) {
    return std::nullopt;
  }
  return header;
}

}  // namespace picture
