// The storage behind one software image handle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct Platform::ImageSlot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top row first, no gaps
};

}  // namespace platform
