// Checking a PNG's chunks and keeping only those the decoder needs, so that the decoder meets no fault it would print.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The file with only its IHDR, PLTE (palette pictures), tRNS, IDAT and IEND chunks; nothing when the
// signature, a length, a CRC, IHDR's fields, the order of those chunks or an unknown critical chunk
// is wrong. Side chunks, and a tRNS that does not fit the picture, are dropped; so is anything after IEND.
std::optional<std::vector<std::uint8_t>> keepDecodedPngChunks(const std::uint8_t* data, std::size_t size);

}  // namespace platform
