// The four card backs: each looks the same either way up.
#pragma once

#include "canvas.h"

namespace picgen {

constexpr int kCardBackCount = 4;
Canvas cardBack(int index);  // 0 red tulips, 1 blue lattice, 2 green rosette, 3 dark diamonds

}  // namespace picgen
