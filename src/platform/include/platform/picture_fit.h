// Where the game's fixed-size picture sits in a window of any size, and the windowed size that suits a
// screen.
#pragma once

namespace platform {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The picture's rectangle in the drawable's pixels (y down), with the drawable's size: the picture as large
// as fits without stretching, centred, black around it.
struct PictureFit {
  PixelSize drawable;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureFit&) const = default;
};

// Scale min(W / pictureWidth, H / pictureHeight), sides rounded to the nearest pixel, offsets half the spare
// room rounded down. An empty drawable gives an empty picture.
PictureFit fitPicture(PixelSize drawable, PixelSize picture);

// The largest size of the picture's shape that fits `usable` and is no larger than the picture itself.
PixelSize windowedSize(PixelSize usable, PixelSize picture);

}  // namespace platform
