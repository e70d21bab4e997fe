// Where the game's fixed-size picture shows in a drawable of any size, and the one rule that maps pixels
// between the two: the pointer, the renderer's viewport and the texture scale all count through it.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace geometry {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A rectangle of pixels, y counted down from the top.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

namespace detail {
// Divisions rounded down and up for any sign of the numerator; the denominator is positive.
constexpr long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }
}  // namespace detail

// The picture in the drawable: `shown` is its rectangle in the drawable's pixels, black around it.
//
// A drawable pixel shows the picture pixel under its top-left corner. So a picture edge lies at the first
// drawable pixel at or after it, and a drawable pixel is right of a picture edge exactly when the picture
// pixel it shows is: the pointer and the renderer's viewport agree at every edge.
struct PictureFit {
  PixelSize drawable;
  PixelSize picture;
  PixelRect shown;
  bool operator==(const PictureFit&) const = default;

  // The picture pixel a drawable pixel shows; nothing over the border or outside the drawable.
  std::optional<PixelPoint> pictureAt(long long x, long long y) const {
    const long long across = x - shown.x;
    const long long down = y - shown.y;
    if (across < 0 || across >= shown.width || down < 0 || down >= shown.height) return std::nullopt;
    return PixelPoint{static_cast<int>(across * picture.width / shown.width),
                      static_cast<int>(down * picture.height / shown.height)};
  }

  // The drawable column and row where a picture edge lies (0 to the picture's side, or beyond).
  int columnOf(int pictureX) const { return shown.x + edge(pictureX, shown.width, picture.width); }
  int rowOf(int pictureY) const { return shown.y + edge(pictureY, shown.height, picture.height); }

  // A rectangle of the picture, in the drawable's pixels.
  PixelRect drawableRect(const PixelRect& inPicture) const {
    const int left = columnOf(inPicture.x);
    const int top = rowOf(inPicture.y);
    return {left, top, columnOf(inPicture.x + inPicture.width) - left,
            rowOf(inPicture.y + inPicture.height) - top};
  }

  // Drawable pixels to a picture pixel, the smaller of the two directions'.
  float scale() const {
    if (picture.width <= 0 || picture.height <= 0) return 0.0f;
    return std::min(static_cast<float>(shown.width) / static_cast<float>(picture.width),
                    static_cast<float>(shown.height) / static_cast<float>(picture.height));
  }

 private:
  static int edge(int pictureEdge, int shownSide, int pictureSide) {
    if (pictureSide <= 0) return 0;
    return static_cast<int>(detail::ceilDiv(static_cast<long long>(pictureEdge) * shownSide, pictureSide));
  }
};

// Scale min(W / pictureWidth, H / pictureHeight), sides rounded to the nearest pixel, offsets half the spare
// room rounded down. An empty drawable or picture shows nothing.
inline PictureFit fitPicture(PixelSize drawable, PixelSize picture) {
  PictureFit fit{drawable, picture, {}};
  if (drawable.width <= 0 || drawable.height <= 0 || picture.width <= 0 || picture.height <= 0) return fit;
  const double scale = std::min(static_cast<double>(drawable.width) / picture.width,
                                static_cast<double>(drawable.height) / picture.height);
  PixelRect& shown = fit.shown;
  shown.width = std::min(drawable.width, static_cast<int>(std::lround(picture.width * scale)));
  shown.height = std::min(drawable.height, static_cast<int>(std::lround(picture.height * scale)));
  shown.x = (drawable.width - shown.width) / 2;
  shown.y = (drawable.height - shown.height) / 2;
  return fit;
}

// The largest size of the picture's shape that fits `usable` and is no larger than the picture itself.
inline PixelSize windowedSize(PixelSize usable, PixelSize picture) {
  if (usable.width <= 0 || usable.height <= 0 || picture.width <= 0 || picture.height <= 0) return picture;
  // Widths in whole steps of the shape, so both sides stay whole and the shape exact where it can.
  const long long byHeight = static_cast<long long>(usable.height) * picture.width / picture.height;
  const int width = static_cast<int>(std::min<long long>({picture.width, usable.width, byHeight}));
  return {width, static_cast<int>(static_cast<long long>(width) * picture.height / picture.width)};
}

}  // namespace geometry
