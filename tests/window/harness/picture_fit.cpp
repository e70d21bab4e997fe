// The fit's arithmetic, the band search and the resampling.
#include "harness/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace window_test {

namespace {

// Black as the game clears around its picture; a little slack for compositors that blend.
bool isBlack(Rgb c) { return c.r <= 6 && c.g <= 6 && c.b <= 6; }

// A pointer is at most a few dozen pixels; the picture's own edges are hardly ever black.
bool mostlyBlack(int lit, int length) { return lit * 10 <= length; }

// Counts over the full width, side bands included.
int litInRow(const Image& shot, int y) {
  int lit = 0;
  for (int x = 0; x < shot.width(); ++x) lit += isBlack(shot.at(x, y)) ? 0 : 1;
  return lit;
}

// Counts rows y0 up to but not including y1, so that bands above and below do not dilute a
// column's share of lit pixels.
int litInColumn(const Image& shot, int x, int y0, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y) lit += isBlack(shot.at(x, y)) ? 0 : 1;
  return lit;
}

// Where in the drawable a picture pixel's centre falls, along one axis.
double sourceOf(int picture, int fitStart, int fitLength, int pictureLength) {
  // The half pixels line up centres, not corners. With a fit of 512 starting at 0 for a picture
  // length of 1024, pixel 1 falls at 0.25 and pixel 0 at -0.25, which is why toPicture clamps the
  // result.
  return (picture + 0.5) * fitLength / pictureLength - 0.5 + fitStart;
}

}  // namespace

// The smaller of the two scales lets the whole picture fit. A 1920x1080 drawable gives min(1.875,
// 1.40625), so a picture of 1440x1080 at (240, 0). When the spare space is odd, the right or
// bottom band is the wider by one pixel.
Box fittedPicture(int width, int height) {
  const double s = std::min(width / double(kPictureWidth), height / double(kPictureHeight));
  const int w = static_cast<int>(std::lround(kPictureWidth * s));
  const int h = static_cast<int>(std::lround(kPictureHeight * s));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

// Trims rows first, then columns measured over the remaining rows only. A line goes while at most
// a tenth of it is lit, so a pointer lying in a band does not widen the box.
std::optional<Box> litBox(const Image& shot) {
  int top = 0, bottom = shot.height();
  while (top < bottom && mostlyBlack(litInRow(shot, top), shot.width())) ++top;
  while (bottom > top && mostlyBlack(litInRow(shot, bottom - 1), shot.width())) --bottom;
  if (top == bottom) return std::nullopt;
  const int rows = bottom - top;
  int left = 0, right = shot.width();
  while (left < right && mostlyBlack(litInColumn(shot, left, top, bottom), rows)) ++left;
  while (right > left && mostlyBlack(litInColumn(shot, right - 1, top, bottom), rows)) --right;
  return Box{left, top, right - left, bottom - top};
}

std::optional<std::string> framingFault(const Image& shot, Box want, bool upDownAlike) {
  const std::optional<Box> lit = litBox(shot);
  if (!lit) return "all black";
  // Each edge is the gap from the wanted box inwards to the lit one; a negative value means light
  // outside the wanted box.
  const int left = lit->x - want.x, right = want.x + want.w - lit->x - lit->w;
  const int top = lit->y - want.y, bottom = want.y + want.h - lit->y - lit->h;
  const std::string edges = "lit " + std::to_string(lit->w) + "x" + std::to_string(lit->h) + " at (" +
                            std::to_string(lit->x) + ", " + std::to_string(lit->y) + "), black edges left " +
                            std::to_string(left) + ", right " + std::to_string(right) + ", top " +
                            std::to_string(top) + ", bottom " + std::to_string(bottom);
  // A pixel of slack for rounding; the game's own edges are about 1% of the picture.
  if (std::min({left, right, top, bottom}) < -1) return edges + ": lit in the bands";
  if (std::abs(left - right) > 1) return edges + ": not centred across";
  if (upDownAlike && std::abs(top - bottom) > 1) return edges + ": not centred up and down";
  // Up to 3% of the wanted size may be dark at each edge: for a width of 1440, 43 pixels pass and
  // 44 do not.
  if (std::max(left, right) * 100 > 3 * want.w || std::max(top, bottom) * 100 > 3 * want.h)
    return edges + ": drawn smaller than the fit";
  return std::nullopt;
}

// Counts pixels whose channel sum exceeds that of all four direct neighbours by more than 24;
// diagonals are not looked at. Two equally bright pixels side by side count as none. The loops
// stay one pixel off the image's border so that every neighbour exists.
int singlePixelPeaks(const Image& shot, Box box) {
  auto level = [&](int x, int y) {
    const Rgb c = shot.at(x, y);
    return c.r + c.g + c.b;
  };
  int peaks = 0;
  for (int y = std::max(box.y, 1); y < std::min(box.y + box.h, shot.height() - 1); ++y) {
    for (int x = std::max(box.x, 1); x < std::min(box.x + box.w, shot.width() - 1); ++x) {
      const int least = level(x, y) - 24;
      if (level(x - 1, y) < least && level(x + 1, y) < least && level(x, y - 1) < least &&
          level(x, y + 1) < least) {
        ++peaks;
      }
    }
  }
  return peaks;
}

// Compares the four edges, not the sizes, so widths may differ by two when both side edges are off
// by one in opposite directions.
bool nearlySame(Box a, Box b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.x + a.w - b.x - b.w) <= 1 &&
         std::abs(a.y + a.h - b.y - b.h) <= 1;
}

// Gives the drawable pixel that holds the centre of the picture pixel. With a fit 1440 wide at x
// 240, picture x 512 maps to 240 + 720 = 960.
Point toDrawable(Box fit, Point picture) {
  return {fit.x + static_cast<int>((picture.x + 0.5) * fit.w / kPictureWidth),
          fit.y + static_cast<int>((picture.y + 0.5) * fit.h / kPictureHeight)};
}

// Rounds outwards and adds a pixel on each side, since toPicture blends neighbouring pixels. With
// a fit 1440 wide at x 240, a part from 100 to 200 covers 379 to 523. The box is not clipped and
// can reach past the drawable.
Box drawableBoxOf(Box fit, Box part) {
  const int x0 = fit.x + static_cast<int>(std::floor(double(part.x) * fit.w / kPictureWidth)) - 1;
  const int y0 = fit.y + static_cast<int>(std::floor(double(part.y) * fit.h / kPictureHeight)) - 1;
  const int x1 = fit.x + static_cast<int>(std::ceil(double(part.x + part.w) * fit.w / kPictureWidth)) + 1;
  const int y1 = fit.y + static_cast<int>(std::ceil(double(part.y + part.h) * fit.h / kPictureHeight)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// The result always has the full picture size, with black outside `part`, so picture coordinates
// stay valid whichever part was asked for.
Image toPicture(const Image& drawable, Box fit, Box part) {
  Image out(kPictureWidth, kPictureHeight);
  const int u0 = std::max(part.x, 0), v0 = std::max(part.y, 0);
  const int u1 = std::min(part.x + part.w, kPictureWidth), v1 = std::min(part.y + part.h, kPictureHeight);
  // Sampling stays inside the fit and the shot, so the bands never bleed in.
  const int xMax = std::min(fit.x + fit.w, drawable.width()) - 1;
  const int yMax = std::min(fit.y + fit.h, drawable.height()) - 1;
  const int xMin = std::max(fit.x, 0), yMin = std::max(fit.y, 0);
  // No overlap between fit and drawable leaves the picture black; going on would also hand
  // std::clamp a lower bound above its upper one.
  if (xMax < xMin || yMax < yMin) return out;
  // At scale 1 the pixels are copied unblended, and those that fall off the drawable stay black
  // instead of repeating its edge as the clamped sampling below does.
  if (fit.w == kPictureWidth && fit.h == kPictureHeight) {
    for (int v = v0; v < v1; ++v) {
      for (int u = u0; u < u1; ++u) {
        const int x = fit.x + u, y = fit.y + v;
        if (x >= xMin && x <= xMax && y >= yMin && y <= yMax) out.set(u, v, drawable.at(x, y));
      }
    }
    return out;
  }
  for (int v = v0; v < v1; ++v) {
    const double sy = std::clamp(sourceOf(v, fit.y, fit.h, kPictureHeight), double(yMin), double(yMax));
    // The clamp keeps sy at 0 or more, so the cast rounds down and ty lies from 0 up to 1.
    const int y = static_cast<int>(sy);
    const int yNext = std::min(y + 1, yMax);
    const double ty = sy - y;
    for (int u = u0; u < u1; ++u) {
      const double sx = std::clamp(sourceOf(u, fit.x, fit.w, kPictureWidth), double(xMin), double(xMax));
      const int x = static_cast<int>(sx);
      const int xNext = std::min(x + 1, xMax);
      const double tx = sx - x;
      const Rgb a = drawable.at(x, y), b = drawable.at(xNext, y), c = drawable.at(x, yNext),
                d = drawable.at(xNext, yNext);
      // Blends across in both rows by tx, then between the rows by ty. With 100 on the left, 200
      // on the right and tx 0.25, both rows give 125, whatever ty is.
      auto blend = [&](int pa, int pb, int pc, int pd) {
        const double top = pa + (pb - pa) * tx, bottom = pc + (pd - pc) * tx;
        return static_cast<int>(std::lround(top + (bottom - top) * ty));
      };
      out.set(u, v, {blend(a.r, b.r, c.r, d.r), blend(a.g, b.g, c.g, d.g), blend(a.b, b.b, c.b, d.b)});
    }
  }
  return out;
}

}  // namespace window_test
