// The status strip as it must look, drawn from the font's bits rather than by the platform's text drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

inline constexpr int kStripWidth = 256;
inline constexpr int kStripHeight = 32;
// Where the text's first character starts in the strip image.
inline constexpr int kStripTextX = 1;
inline constexpr int kStripTextY = 4;
inline constexpr std::uint32_t kStripRed = 0xFF960A00u;  // 0xAARRGGBB
inline constexpr std::uint32_t kStripInk = 0xFFFFFFFFu;

// The strip image's 0xAARRGGBB pixels, rows top first, with `text` on it.
std::vector<std::uint32_t> expectedStrip(const std::string& text);

}  // namespace test_support
