// Expanding a BMP's RLE8 or RLE4 pixel stream into one palette index per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

// Indexes in stored row order, `width` to a row; pixels the stream skips or leaves out are 0. Nothing for a
// stream that ends inside a command, or before its end mark while rows are still to come.
std::optional<std::vector<std::uint8_t>> expandBmpRle(const std::uint8_t* data, std::size_t size,
                                                      std::size_t width, std::size_t height, bool fourBit);

}  // namespace picture
