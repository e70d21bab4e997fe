// Where the game's things lie on the table and where they show in its 1024x768 window.
#pragma once

namespace test_support {

struct WindowPoint {
  double x;
  double y;
};

// A world point as a camera at cameraHeight straight above the origin, looking down, shows it: the view is
// 10 wide at distance 5, so 512 pixels span one unit across per unit of distance. Pixels from the top left.
constexpr WindowPoint windowPoint(double x, double y, double z, double cameraHeight = 5.0) {
  const double d = cameraHeight - y;
  return {512.0 - 512.0 * x / d, 384.0 + 512.0 * z / d};
}

// Pixels across one world unit on a face at height y, from the start-up camera.
constexpr double pixelsPerUnit(double y) { return 512.0 / (5.0 - y); }

struct TablePlace {
  double x;
  double z;
};

// The middle of card p of a deal: five to a row, card 0 at the bottom right of the screen, card 19 at the
// top left.
constexpr TablePlace cardPlace(int p) { return {2.1 * (p % 5 + 1) - 6.0, 5.6 - 2.1 * (p / 5 + 1)}; }

}  // namespace test_support
