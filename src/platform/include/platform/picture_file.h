// Decoding BMP and PNG picture files into 0xAARRGGBB pixels, refusing oversized ones before decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// False for a missing, unreadable, malformed or oversized (a side above maxSide) picture. path: UTF-8.
bool decodePictureFile(const std::string& path, int maxSide, DecodedPicture& out);
bool decodePictureBytes(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out);

}  // namespace platform
