// Reads the tries count off the red status strip by matching it against text drawn with the game's own font.
#pragma once

#include <optional>
#include <string>

#include "harness/image.h"

namespace window_test {

// The strip's red box in the top right of the screen, found by its colour.
std::optional<Box> findStrip(const Image& screen);

struct TriesReading {
  int tries = -1;
  double score = 0.0;     // mean green-channel difference of the best match, 0..255
  double runnerUp = 0.0;  // the same for the second best count
};

// The count among 0..maxTries whose "Probak: N Ido (mp): " matches the strip best.
std::optional<TriesReading> readTries(const Image& screen, int maxTries);

}  // namespace window_test
