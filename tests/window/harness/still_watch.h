// Tells, shot after shot, when some boxes of the screen have stopped changing for a while.
#pragma once

#include <chrono>
#include <vector>

#include "harness/image.h"

namespace window_test {

class StillWatch {
 public:
  // A turning or sinking card changes every frame; `quiet` spans several frames even at a low frame rate.
  explicit StillWatch(std::vector<Box> boxes,
                      std::chrono::milliseconds quiet = std::chrono::milliseconds(250))
      : boxes_(std::move(boxes)), quiet_(quiet) {}

  // Takes a new shot; true once the boxes have looked the same for `quiet`.
  bool feed(Image shot);
  const Image& latest() const { return latest_; }

 private:
  std::vector<Box> boxes_;
  std::chrono::milliseconds quiet_;
  Image latest_;
  std::chrono::steady_clock::time_point lastChange_{};
};

}  // namespace window_test
