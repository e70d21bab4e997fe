// The keys the game reads, by their set-1 scancodes, and the size of the key table.
#pragma once

namespace platform {

inline constexpr int kKeyCount = 128;

// Scancodes (set 1) of the keys the game reads.
inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyI = 23;
inline constexpr int kKeyK = 37;
inline constexpr int kKeyV = 47;
inline constexpr int kKeyN = 49;

}  // namespace platform
