// Reading a BMP or PNG picture's kind and size from its header alone, before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

struct PictureHeader {
  enum class Kind { Bmp, Png };
  Kind kind = Kind::Bmp;
  int width = 0;
  int height = 0;
};

// Nothing for a file that is not a well-formed BMP or PNG header with both sides in 1..maxSide.
std::optional<PictureHeader> readPictureHeader(const std::uint8_t* data, std::size_t size, int maxSide);

}  // namespace picture
