// Tells, shot after shot, when some boxes of the screen have stopped changing for a while.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "harness/image.h"

namespace window_test {

class StillWatch {
 public:
  // A turning or sinking card changes every frame; `quiet` spans several frames even at a low frame rate.
  explicit StillWatch(std::vector<Box> boxes,
                      std::chrono::milliseconds quiet = std::chrono::milliseconds(250))
      : boxes_(std::move(boxes)), quiet_(quiet) {}

  // Takes a new shot and the game's frame count, where it is counted; true once the boxes have looked the
  // same for `quiet` and, where counted, for a few frames: a pause in the game's drawing is not stillness.
  bool feed(Image shot, std::optional<long long> frames);
  const Image& latest() const { return latest_; }

 private:
  std::vector<Box> boxes_;
  std::chrono::milliseconds quiet_;
  Image latest_;
  std::chrono::steady_clock::time_point lastChange_{};
  std::optional<long long> framesAtChange_;
};

}  // namespace window_test
