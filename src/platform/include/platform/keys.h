// The keys the game reads, by their set-1 scancodes, and the size of the key table; the navigation keys,
// read as presses.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kKeyCount = 128;

// Scancodes (set 1) of the keys the game reads.
inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyI = 23;
inline constexpr int kKeyK = 37;
inline constexpr int kKeyV = 47;
inline constexpr int kKeyN = 49;

// The navigation keys, read by the physical key under every layout: the arrows, Home, End, and Activate for
// Enter, the keypad's Enter and Space. Read as presses, not in the key table.
enum class NavKey : std::uint8_t { Up, Down, Left, Right, Home, End, Activate };

struct NavPress {
  NavKey key = NavKey::Up;
  bool repeat = false;  // made by the system's key repeat while the key is held
  bool operator==(const NavPress&) const = default;
};

}  // namespace platform
