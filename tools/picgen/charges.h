// The heraldic charges, each drawn in a box from -1 to 1 (y down) centred on the origin.
#pragma once

#include "geometry.h"

namespace picgen {

enum class Charge {
  None,
  Star,   // five-pointed mullet
  Star6,  // six-pointed estoile
  Crescent,
  Roundel,
  Annulet,
  Lozenge,
  Crown,
  Tower,
  DoubleCross,
  Lily,  // fleur-de-lis
  Tulip,
  Heart,
  CrossPattee,
  Sun,
  Rose,
};

Shape chargeShape(Charge charge);
// The tulip in its two parts, for pictures that paint flower and greenery apart.
Path tulipFlower();
Path tulipStemAndLeaves();

}  // namespace picgen
