// Decoding a PNG file whose header has been checked into 0xAARRGGBB pixels with libpng.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture_files/picture_file.h"
#include "picture_files/picture_header.h"

namespace picture {

// False for any malformed file; the sides come from the checked header and libpng must agree with them.
bool decodePng(const std::uint8_t* data, std::size_t size, const PictureHeader& header, Picture& out);

}  // namespace picture
