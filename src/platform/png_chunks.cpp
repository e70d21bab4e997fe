// Walks a PNG's chunks, checking lengths, CRCs, IHDR and chunk order, and copies the ones that shape the pixels.
#include "platform/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

// Copies the signature, then walks the chunks with one offset, testing each chunk's length and CRC
// before its type decides what happens to it. The header's colour and depth steer the later
// palette and transparency checks, and the seen flags enforce the order. Chunks are copied whole,
// CRC included, so nothing has to be recomputed. The result is all or nothing: the gathered bytes
// are returned only on reaching a sound IEND.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC

// Each entry is the remainder of one byte after eight shifts through the reflected CRC-32
// polynomial, so crc32 can take a byte per step.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The top byte is cast before its shift because it would otherwise promote to int, where 0x80 or
// more shifted by 24 reaches the sign bit. Bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
std::uint32_t bigEndian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgbAlpha = 6 };

// The length is tested first, since the reads up to d[12] rely on a 13-byte body.
bool validIhdr(const std::uint8_t* d, std::uint32_t length) {
  if (length != 13) return false;
  const std::uint8_t depth = d[8];
  const std::uint8_t colour = d[9];
  bool depthFits = false;
  switch (colour) {
    case kGrey: depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case kPalette: depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case kRgb:
    case kGreyAlpha:
    case kRgbAlpha: depthFits = depth == 8 || depth == 16; break;
    default: break;
  }
  return depthFits && d[10] == 0 && d[11] == 0 && d[12] <= 1;
}

// Transparency that the decoder takes without a warning: sample values inside the bit depth.
bool tRnsFits(const std::uint8_t* d, std::uint32_t length, std::uint8_t colour, std::uint8_t depth,
              std::uint32_t paletteEntries) {
  // Depth 8 gives 255 and depth 16 gives 65535; samples are stored in 16 bits whatever the depth.
  const std::uint32_t largest = (1u << depth) - 1;
  switch (colour) {
    case kGrey: return length == 2 && bigEndian16(d) <= largest;
    case kRgb: return length == 6 && bigEndian16(d) <= largest && bigEndian16(d + 2) <= largest && bigEndian16(d + 4) <= largest;
    // paletteEntries is still 0 before PLTE, so a tRNS that comes too early never fits.
    case kPalette: return length >= 1 && length <= paletteEntries;
    default: return false;
  }
}

bool is(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

}  // namespace

std::optional<std::vector<std::uint8_t>> keepDecodedPngChunks(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), data)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> kept(data, data + sizeof kSignature);
  bool seenHeader = false, seenPalette = false, seenTransparency = false, seenData = false;
  std::uint8_t colour = 0, depth = 0;
  std::uint32_t paletteEntries = 0;
  std::size_t at = sizeof kSignature;
  // `at` never passes `size`, because each step is at most what remains, so the unsigned
  // subtraction cannot wrap.
  while (size - at >= kChunkOverhead) {
    const std::uint32_t length = bigEndian32(data + at);
    // Subtracting from what remains avoids a sum that could overflow: with 20 bytes left, a length
    // of 8 passes and 9 fails.
    if (length > size - at - kChunkOverhead) return std::nullopt;
    const std::uint8_t* type = data + at + 4;
    const std::uint8_t* body = type + 4;
    // The CRC covers the type and the body but not the length field.
    if (crc32(type, 4 + length) != bigEndian32(body + length)) return std::nullopt;
    const std::size_t chunkSize = kChunkOverhead + length;
    const auto keep = [&] { kept.insert(kept.end(), data + at, data + at + chunkSize); };
    if (!seenHeader) {
      if (!is(type, "IHDR") || !validIhdr(body, length)) return std::nullopt;
      seenHeader = true;
      depth = body[8];
      colour = body[9];
      keep();
    } else if (is(type, "IHDR")) {
      return std::nullopt;
    } else if (is(type, "PLTE")) {
      if (colour == kPalette) {
        paletteEntries = length / 3;
        // At depth 4 at most 16 entries pass, so a 48-byte body is the largest accepted.
        if (seenPalette || seenTransparency || seenData || length % 3 != 0 || paletteEntries == 0 ||
            paletteEntries > (1u << depth)) {
          return std::nullopt;
        }
        seenPalette = true;
        keep();
      }
    } else if (is(type, "tRNS")) {
      if (seenData || seenTransparency) return std::nullopt;
      // Set even when the chunk is dropped, so a second tRNS, or a palette after it, still fails.
      seenTransparency = true;
      if (tRnsFits(body, length, colour, depth, paletteEntries)) keep();
    } else if (is(type, "IDAT")) {
      if (colour == kPalette && !seenPalette) return std::nullopt;
      seenData = true;
      keep();
    } else if (is(type, "IEND")) {
      if (!seenData || length != 0) return std::nullopt;
      keep();
      return kept;
    } else if ((type[0] & 0x20) == 0) {
      return std::nullopt;  // an unknown critical chunk: the picture cannot be read without it
    }
    // Ancillary chunks, marked by a lower-case first letter, get here uncopied.
    at += chunkSize;
  }
  // The data ran out before IEND.
  return std::nullopt;
}

}  // namespace platform
