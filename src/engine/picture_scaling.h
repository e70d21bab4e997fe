// Shrinking a picture that is larger than the renderer takes, keeping its shape.
#pragma once

#include "engine/engine.h"

namespace engine {

// The picture itself when both sides are at most maxSide (or maxSide is not positive); else the picture
// scaled so its longer side is maxSide, the other rounded and at least 1, each pixel the average of the
// area it covers, channel by channel.
Picture fittedToSide(Picture picture, int maxSide);

}  // namespace engine
