// Compares each new shot with the previous one inside the watched boxes.
#include "harness/still_watch.h"

#include <algorithm>

namespace window_test {

namespace {

// Frames drawn in a row that must show the same: a turning or sinking card changes every frame.
constexpr long long kStillFrames = 3;

}  // namespace

bool StillWatch::feed(Image shot, std::optional<long long> frames) {
  const auto now = std::chrono::steady_clock::now();
  const bool same = !latest_.empty() && !shot.empty() &&
                    std::all_of(boxes_.begin(), boxes_.end(), [&](Box b) { return shot.sameIn(latest_, b); });
  if (!same) {
    lastChange_ = now;
    framesAtChange_ = frames;
  }
  latest_ = std::move(shot);
  const bool drawn = !frames || !framesAtChange_ || *frames >= *framesAtChange_ + kStillFrames;
  return same && now - lastChange_ >= quiet_ && drawn;
}

}  // namespace window_test
