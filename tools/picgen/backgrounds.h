// The screen backdrops: a night sky with the Milky Way and three calm card-table surfaces.
#pragma once

#include "canvas.h"

namespace picgen {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

Canvas milkyWay();
Canvas greenBaize();
Canvas walnutTable();
Canvas blueVelvet();

}  // namespace picgen
