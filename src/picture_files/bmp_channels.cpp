// Checks BMP channel masks and scales each channel's bits to eight.
#include "bmp_channels.h"

#include <bit>

namespace picture {

std::optional<BmpChannels> bmpChannels(const std::array<std::uint32_t, 4>& masks, int bits) {
  // A 32-bit shift by 32 is undefined, so full-width pixels get their mask directly; 16 bits give
  // 0xFFFF.
  const std::uint32_t pixelMask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  std::uint32_t taken = 0;
  BmpChannels channels;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::uint32_t mask = masks[i];
    if ((mask & ~pixelMask) != 0 || (mask & taken) != 0) return std::nullopt;
    taken |= mask;
    // An absent channel keeps top 0, which bmpArgb tests before scaling, as scaled divides by top.
    if (mask == 0) continue;
    const int shift = std::countr_zero(mask);
    const std::uint32_t top = mask >> shift;
    // Mask 0x07E0 gives shift 5 and top 0x3F, and 0x3F & 0x40 is 0; mask 0x0A00 gives top 5, and 5
    // & 6 is 4, so it is refused.
    if ((top & (top + 1)) != 0) return std::nullopt;  // not one run of ones
    channels[i] = {shift, top};
  }
  if ((masks[0] | masks[1] | masks[2]) == 0) return std::nullopt;
  return channels;
}

namespace {

std::uint32_t scaled(std::uint32_t pixel, const BmpChannel& channel) {
  // Held in 64 bits because a wide channel's value times 255 can overflow 32.
  const std::uint64_t value = (pixel >> channel.shift) & channel.top;
  if (channel.top == 0xFF) return static_cast<std::uint32_t>(value);  // the usual case, no scaling
  // Adding half of top rounds to nearest: 16 in a five-bit channel gives (4080 + 15) / 31 = 132.
  return static_cast<std::uint32_t>((value * 255 + channel.top / 2) / channel.top);
}

}  // namespace

std::uint32_t bmpArgb(std::uint32_t pixel, const BmpChannels& channels) {
  std::uint32_t argb = channels[3].top == 0 ? 0xFF000000u : scaled(pixel, channels[3]) << 24;
  for (std::size_t i = 0; i < 3; ++i) {
    if (channels[i].top != 0) argb |= scaled(pixel, channels[i]) << (16 - 8 * i);
  }
  return argb;
}

}  // namespace picture
