// Which navigation key a physical key is, if any.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"

namespace platform {

// By the key's place, never by what the layout makes it type: the arrows, Home, End, Enter, the keypad's
// Enter and Space.
std::optional<NavKey> navKeyAt(SDL_Scancode key);

}  // namespace platform
