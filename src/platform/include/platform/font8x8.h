// The 8x8 code page 437 font the status strip is lettered in.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The 8x8 code page 437 font: 8 bytes a glyph, top row first, least significant bit leftmost.
extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;

}  // namespace platform
