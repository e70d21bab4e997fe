// Lettered pictures: the raised buttons, the yes/no tiles and the title banner.
#pragma once

#include <string>

#include "canvas.h"

namespace picgen {

enum class PlateColour { Red, Green };

// A raised plate filling the whole picture: dark rim, bevelled gold frame, shaded face, big light lettering.
// Lines of the text are split at '\n'; textSize is in pixels per em.
Canvas buttonPlate(int width, int height, const std::string& text, double textSize, PlateColour colour);
// The game's name on a banner, 1024x154.
Canvas titleBanner();

}  // namespace picgen
