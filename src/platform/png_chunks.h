// Checking a PNG's chunk list and keeping only the chunks the decoder needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The file with only its IHDR, PLTE, tRNS, IDAT and IEND chunks, so that the decoder never meets
// (or warns about) the rest; nothing when the signature, a chunk length or a CRC is wrong, or no IEND
// follows. Bytes after IEND are dropped.
std::optional<std::vector<std::uint8_t>> keepDecodedPngChunks(const std::uint8_t* data, std::size_t size);

}  // namespace platform
