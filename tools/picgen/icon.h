// The application icon: two cards of the game, a back and a coat of arms, on a clear ground.
#pragma once

#include "canvas.h"

namespace picgen {

Canvas appIcon();  // 256x256 with alpha

}  // namespace picgen
