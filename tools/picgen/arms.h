// Painting a coat of arms: the shield with its field, ordinary and charges, and the card face around it.
#pragma once

#include <cstddef>

#include "armory.h"
#include "canvas.h"

namespace picgen {

// The shield in field units: x from -1 to 1, y from 0 (top) to 2.4 (point).
Contour shieldContour();

// How many charges the shield shows: where they stand decides it.
std::size_t chargeCount(const Blazon& blazon);

// Paints the shield onto the canvas; fieldToCanvas maps field units to pixels.
void paintArms(Canvas& canvas, const Blazon& blazon, const Affine& fieldToCanvas);

// A light card face with a thin frame and the arms in the middle, as the game's 256x256 picture.
Canvas armsCard(const Blazon& blazon);

}  // namespace picgen
