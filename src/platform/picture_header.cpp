// Checks a BMP or PNG header's magic, layout and size before the decoder may allocate anything.
#include "platform/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace platform {

namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpLargestHeaderSize = 124;  // the V5 header
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Comes to 33, so a file cut off anywhere inside its first chunk is refused.
constexpr std::size_t kPngIhdrEnd = 8 + 8 + 13 + 4;  // signature, chunk length and type, IHDR data, CRC

std::uint32_t littleEndian16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
// The top byte is widened before its shift because a value of 0x80 or more would not fit a signed
// int once moved up 24 bits.
std::uint32_t littleEndian32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<PictureHeader> readBmp(const std::uint8_t* data, std::size_t size) {
  // 18 bytes are enough to read the header's own size field, which decides how many more are
  // needed.
  if (size < kBmpFileHeaderSize + 4) return std::nullopt;
  const std::uint32_t headerSize = littleEndian32(data + kBmpFileHeaderSize);
  const std::uint8_t* header = data + kBmpFileHeaderSize;
  // This layout stores its sides as unsigned 16-bit values at offsets 4 and 6, where the longer
  // headers have 32-bit signed ones.
  if (headerSize == kBmpCoreHeaderSize) {
    if (size < kBmpFileHeaderSize + kBmpCoreHeaderSize) return std::nullopt;
    return PictureHeader{PictureHeader::Kind::Bmp, static_cast<int>(littleEndian16(header + 4)),
                         static_cast<int>(littleEndian16(header + 6))};
  }
  // Any size from 40 to 124 is accepted, since the sides sit at the same offsets in all of them.
  if (headerSize < kBmpInfoHeaderSize || headerSize > kBmpLargestHeaderSize ||
      size < kBmpFileHeaderSize + headerSize) {
    return std::nullopt;
  }
  // A negative width passes through here and is refused by readPictureHeader.
  const auto width = static_cast<std::int32_t>(littleEndian32(header + 4));
  const auto height = static_cast<std::int32_t>(littleEndian32(header + 8));
  // A negative height marks rows stored top-down; the lowest value has no positive twin.
  if (height == INT32_MIN) return std::nullopt;
  // A stored height of -480 is reported as 480, so the row order is not passed on.
  return PictureHeader{PictureHeader::Kind::Bmp, width, std::abs(height)};
}

std::optional<PictureHeader> readPng(const std::uint8_t* data, std::size_t size) {
  // This one check covers every read below, the last of which ends at byte 24.
  if (size < kPngIhdrEnd) return std::nullopt;
  const std::uint8_t* chunk = data + sizeof kPngSignature;
  if (bigEndian32(chunk) != 13 || chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R') {
    return std::nullopt;
  }
  const std::uint32_t width = bigEndian32(chunk + 8);
  const std::uint32_t height = bigEndian32(chunk + 12);
  // A larger value would turn negative in the cast to int.
  if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureHeader{PictureHeader::Kind::Png, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

// The leading bytes choose the reader, and both readers' results then meet the same limits on
// their sides.
std::optional<PictureHeader> readPictureHeader(const std::uint8_t* data, std::size_t size, int maxSide) {
  if (data == nullptr) return std::nullopt;
  std::optional<PictureHeader> header;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    header = readBmp(data, size);
  } else if (size >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) {
    header = readPng(data, size);
  }
  // The missing header is tested first, as the later tests read through it. A side equal to
  // maxSide passes: with a limit of 1024, 1024 is accepted and 1025 refused.
  if (!header || header->width <= 0 || header->height <= 0 || header->width > maxSide || header->height > maxSide) {
    return std::nullopt;
  }
  return header;
}

}  // namespace platform
