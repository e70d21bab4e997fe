// Decoding BMP and PNG picture files into 0xAARRGGBB pixels, refusing oversized ones before decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace picture {

// False for a missing, unreadable, malformed or oversized (a side above maxSide) picture. path: UTF-8.
bool decodePictureFile(const std::string& path, int maxSide, Picture& out);
bool decodePictureBytes(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out);

// The decoder a program gives the engine: BMP and PNG files, sides up to kMaxPictureSide.
bool decodeFromFile(const std::string& path, Picture& out);

}  // namespace picture
