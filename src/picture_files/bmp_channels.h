// Turning a BMP pixel into 0xAARRGGBB through its red, green, blue and alpha masks, of any order and width.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace picture {

struct BmpChannel {
  int shift = 0;
  std::uint32_t top = 0;  // the channel's largest value once shifted down; 0 for a channel that is absent
};

using BmpChannels = std::array<BmpChannel, 4>;  // red, green, blue, alpha

// Nothing for masks that cannot describe a pixel of `bits` bits: one with a gap, one wider than the
// pixel, two that overlap, or no colour at all.
std::optional<BmpChannels> bmpChannels(const std::array<std::uint32_t, 4>& masks, int bits);

// A channel's share of the pixel, scaled to 0..255; absent colour channels read 0, absent alpha 255.
std::uint32_t bmpArgb(std::uint32_t pixel, const BmpChannels& channels);

}  // namespace picture
