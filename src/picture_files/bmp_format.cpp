// Reads a BMP file's headers, OS/2 and Windows alike, into what the pixel decoder needs to know.
#include "bmp_format.h"

#include <algorithm>
#include <cstdlib>

#include "byte_order.h"

namespace picture {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kMasksAt = 40;  // in the info header, where Windows keeps its channel masks

// Compression values. 3 and 4 mean Huffman 1D and RLE24 under OS/2 2.x headers, BITFIELDS and JPEG under
// Windows ones; none of the others we refuse (JPEG, PNG, the CMYK kinds) can be shown here either.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;
constexpr std::uint32_t kAlphaBitfields = 6;

enum class Family { Core, Os2, Windows };

std::optional<Family> familyOf(std::uint32_t headerSize) {
  switch (headerSize) {
    case 12:
      return Family::Core;
    case 40:   // INFO
    case 52:   // V2
    case 56:   // V3
    case 108:  // V4
    case 124:  // V5
      return Family::Windows;
    default:
      if (headerSize >= 16 && headerSize <= 64) return Family::Os2;
      return std::nullopt;
  }
}

// An OS/2 2.x header may stop after any field; the fields it leaves out read as zero.
struct InfoHeader {
  const std::uint8_t* at;
  std::size_t size;
  std::uint32_t field16(std::size_t offset) const {
    return offset + 2 <= size ? littleEndian16(at + offset) : 0;
  }
  std::uint32_t field32(std::size_t offset) const {
    return offset + 4 <= size ? littleEndian32(at + offset) : 0;
  }
};

bool isPaletteDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// Sets the encoding and, for masked pixels, the masks and the end of the mask table; false for any
// compression and depth that do not go together.
bool readEncoding(Family family, std::uint32_t compression, const InfoHeader& header, std::size_t fileSize,
                  BmpFormat& format, std::size_t& tablesEnd) {
  const int bits = format.bits;
  switch (compression) {
    case kUncompressed:
      if (isPaletteDepth(bits)) {
        format.encoding = BmpFormat::Encoding::Indexed;
      } else if (bits == 16) {
        format.encoding = BmpFormat::Encoding::Masked;
        format.masks = {0x7C00, 0x03E0, 0x001F, 0};
      } else if (bits == 24 || bits == 32) {
        // The fourth byte of an unmasked 32-bit pixel is alpha; a picture that leaves it all zero shows
        // opaque.
        format.encoding = BmpFormat::Encoding::Masked;
        format.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, bits == 32 ? 0xFF000000u : 0u};
      } else {
        return false;
      }
      return true;
    case kRle8:
    case kRle4:
      if (bits != (compression == kRle8 ? 8 : 4)) return false;
      format.encoding = compression == kRle8 ? BmpFormat::Encoding::Rle8 : BmpFormat::Encoding::Rle4;
      return true;
    case kBitfields:
    case kAlphaBitfields: {
      if (family != Family::Windows || (bits != 16 && bits != 32)) return false;
      // The INFO header is followed by its masks; the later headers hold them, V3 and up alpha included.
      const std::size_t count = compression == kAlphaBitfields || header.size >= 56 ? 4 : 3;
      const std::size_t masksEnd = kFileHeaderSize + kMasksAt + 4 * count;
      if (masksEnd > fileSize) return false;
      for (std::size_t i = 0; i < count; ++i) format.masks[i] = littleEndian32(header.at + kMasksAt + 4 * i);
      format.encoding = BmpFormat::Encoding::Masked;
      tablesEnd = std::max(tablesEnd, masksEnd);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::optional<BmpFormat> readBmpFormat(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const std::uint32_t headerSize = littleEndian32(data + kFileHeaderSize);
  const std::optional<Family> family = familyOf(headerSize);
  if (!family || size - kFileHeaderSize < headerSize) return std::nullopt;
  const InfoHeader header{data + kFileHeaderSize, headerSize};

  BmpFormat format;
  std::uint32_t compression = kUncompressed;
  std::uint32_t coloursUsed = 0;
  if (*family == Family::Core) {
    format.width = static_cast<int>(header.field16(4));
    format.height = static_cast<int>(header.field16(6));
    format.bits = static_cast<int>(header.field16(10));
    format.paletteEntrySize = 3;
  } else {
    const auto height = static_cast<std::int32_t>(header.field32(8));
    // A negative height marks rows stored top-down; the lowest value has no positive twin.
    if (height == INT32_MIN) return std::nullopt;
    format.width = static_cast<std::int32_t>(header.field32(4));
    format.height = std::abs(height);
    format.topDown = height < 0;
    format.bits = static_cast<int>(header.field16(14));
    compression = header.field32(16);
    coloursUsed = header.field32(32);
  }
  if (format.width <= 0 || format.height <= 0) return std::nullopt;

  std::size_t tablesEnd = kFileHeaderSize + headerSize;
  if (!readEncoding(*family, compression, header, size, format, tablesEnd)) return std::nullopt;
  format.pixelOffset = littleEndian32(data + 10);
  if (format.pixelOffset < tablesEnd || format.pixelOffset > size) return std::nullopt;

  if (format.encoding != BmpFormat::Encoding::Masked) {
    // The palette ends where the pixels begin, and a depth can index no more than its own share of it.
    const std::size_t depthEntries = std::size_t{1} << format.bits;
    const std::size_t room = (format.pixelOffset - tablesEnd) / format.paletteEntrySize;
    const std::size_t declared = coloursUsed == 0 ? depthEntries : coloursUsed;
    format.paletteOffset = tablesEnd;
    format.paletteEntries = std::min({declared, room, depthEntries});
    if (format.paletteEntries == 0) return std::nullopt;
  }
  return format;
}

}  // namespace picture
