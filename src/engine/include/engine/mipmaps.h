// Halving pictures for mipmaps on the CPU, where it is many times cheaper than a software GL's own.
#pragma once

#include "engine/engine.h"

namespace engine {

// Half the size (at least 1 on each side); each pixel is the rounded average of the 2x2 block it covers.
// An odd last row or column is left out.
Picture halvedPicture(const Picture& picture);

// How many times a picture of this size halves before it is 1x1: the mipmap levels below the picture.
int mipmapLevelsBelow(int width, int height);

}  // namespace engine
