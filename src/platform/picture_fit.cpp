// The fit of the game's picture into the drawable, and the windowed size for a screen.
#include "platform/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

PictureFit fitPicture(PixelSize drawable, PixelSize picture) {
  PictureFit fit;
  fit.drawable = drawable;
  if (drawable.width <= 0 || drawable.height <= 0 || picture.width <= 0 || picture.height <= 0) return fit;
  const double scale = std::min(static_cast<double>(drawable.width) / picture.width,
                                static_cast<double>(drawable.height) / picture.height);
  fit.width = std::min(drawable.width, static_cast<int>(std::lround(picture.width * scale)));
  fit.height = std::min(drawable.height, static_cast<int>(std::lround(picture.height * scale)));
  fit.x = (drawable.width - fit.width) / 2;
  fit.y = (drawable.height - fit.height) / 2;
  return fit;
}

PixelSize windowedSize(PixelSize usable, PixelSize picture) {
  if (usable.width <= 0 || usable.height <= 0 || picture.width <= 0 || picture.height <= 0) return picture;
  // Widths in whole steps of the shape, so both sides stay whole and the shape exact where it can.
  const long long byHeight = static_cast<long long>(usable.height) * picture.width / picture.height;
  const int width = static_cast<int>(std::min<long long>({picture.width, usable.width, byHeight}));
  return {width, static_cast<int>(static_cast<long long>(width) * picture.height / picture.width)};
}

}  // namespace platform
