// Reading little- and big-endian integers out of file bytes, whatever the machine's own order.
#pragma once

#include <cstdint>

namespace platform {

inline std::uint32_t littleEndian16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t littleEndian32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace platform
