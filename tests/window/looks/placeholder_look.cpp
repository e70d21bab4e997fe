// Counts magenta and black pixels; filtered edges between squares are neither, hence the margin.
#include "looks/placeholder_look.h"

#include <algorithm>

namespace window_test {

namespace {

bool isMagenta(Rgb c) { return c.r > 180 && c.g < 70 && c.b > 180; }
bool isBlack(Rgb c) { return c.r < 50 && c.g < 50 && c.b < 50; }

}  // namespace

bool showsPlaceholder(const Image& screen, Box box) {
  const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  const int x1 = std::min(box.x + box.w, screen.width()), y1 = std::min(box.y + box.h, screen.height());
  long magenta = 0, black = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb c = screen.at(x, y);
      magenta += isMagenta(c) ? 1 : 0;
      black += isBlack(c) ? 1 : 0;
      ++all;
    }
  }
  return all > 0 && 5 * magenta >= all && 5 * black >= all && 10 * (magenta + black) >= 7 * all;
}

}  // namespace window_test
