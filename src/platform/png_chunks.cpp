// Walks a PNG's chunks, checking each length and CRC, and copies the ones that shape the pixels.
#include "platform/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr const char* kKeptTypes[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};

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

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool isKept(const std::uint8_t* type) {
  return std::any_of(std::begin(kKeptTypes), std::end(kKeptTypes),
                     [type](const char* kept) { return std::memcmp(type, kept, 4) == 0; });
}

}  // namespace

std::optional<std::vector<std::uint8_t>> keepDecodedPngChunks(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), data)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> kept(data, data + sizeof kSignature);
  std::size_t at = sizeof kSignature;
  while (size - at >= kChunkOverhead) {
    const std::uint32_t length = bigEndian32(data + at);
    if (length > size - at - kChunkOverhead) return std::nullopt;
    const std::uint8_t* type = data + at + 4;
    if (crc32(type, 4 + length) != bigEndian32(type + 4 + length)) return std::nullopt;
    const std::size_t chunkSize = kChunkOverhead + length;
    if (isKept(type)) kept.insert(kept.end(), data + at, data + at + chunkSize);
    if (std::memcmp(type, "IEND", 4) == 0) return kept;
    at += chunkSize;
  }
  return std::nullopt;
}

}  // namespace platform
