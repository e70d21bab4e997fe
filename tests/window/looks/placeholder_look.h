// Recognising the engine's stand-in for a picture it cannot use: a magenta and black checkerboard.
#pragma once

#include "harness/image.h"

namespace window_test {

// True when `box` shows mostly magenta and black, plenty of each. The box must span at least two squares
// of the checkerboard as shown (a stretched backdrop's squares are over 100 px).
bool showsPlaceholder(const Image& screen, Box box);

}  // namespace window_test
