// Reading little- and big-endian integers out of file bytes, whatever the machine's own order.
#pragma once

#include <cstdint>

namespace picture {

// Bytes widen to unsigned before shifting, so no step passes through int.
inline std::uint32_t byteAt(const std::uint8_t* p, int index) { return std::uint32_t{p[index]}; }

inline std::uint32_t littleEndian16(const std::uint8_t* p) { return byteAt(p, 0) | (byteAt(p, 1) << 8); }
inline std::uint32_t littleEndian32(const std::uint8_t* p) {
  return byteAt(p, 0) | (byteAt(p, 1) << 8) | (byteAt(p, 2) << 16) | (byteAt(p, 3) << 24);
}
inline std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (byteAt(p, 0) << 24) | (byteAt(p, 1) << 16) | (byteAt(p, 2) << 8) | byteAt(p, 3);
}

}  // namespace picture
