// Which SDL scancode each set-1 scancode of the key table reads.
#pragma once

#include <array>

#include "platform/keys.h"

namespace platform {

// SDL scancodes (0 for none). Letters follow the current keyboard layout; every other key is the
// physical key at that place.
std::array<int, kKeyCount> currentKeyMap();

}  // namespace platform
