// Which physical key each letter of the key table reads, worked out from what a keyboard layout types.
#pragma once

#include <array>
#include <functional>

#include "platform/keys.h"

namespace platform {

// What a layout says about its keys. Keys are SDL scancodes (USB usage ids, 0 for none); what a key types is
// a character code, letters in lower case.
struct KeyboardLayout {
  std::function<int(char letter)> keyTyping;  // a key that types the letter in this layout, 0 when none does
  std::function<int(int key)> typedBy;        // what the key types in this layout
};

// SDL scancodes by set-1 scancode. A letter reads the key that types it; where no key does (a layout without
// Latin letters), the key at the letter's place on a US keyboard, unless that key types another Latin letter
// here. Every other key reads the physical key at its place.
std::array<int, kKeyCount> keyMapFor(const KeyboardLayout& layout);

}  // namespace platform
