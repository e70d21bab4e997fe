// Decoding a BMP file of any common OS/2 or Windows kind into 0xAARRGGBB pixels, without any library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture_files/picture_file.h"

namespace picture {

// False for anything that cannot be shown as it is meant to be, and for a side above maxSide, which is
// refused before any pixel memory is sought.
bool decodeBmp(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out);

}  // namespace picture
