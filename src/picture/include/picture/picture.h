// A decoded picture: what the decoders give and what the engine makes textures of.
#pragma once

#include <cstdint>
#include <vector>

namespace picture {

// Largest picture side the game takes; the engine gives larger ones its placeholder.
inline constexpr int kMaxPictureSide = 4096;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first, rows without gaps
};

}  // namespace picture
