// Compares each new shot with the previous one inside the watched boxes.
#include "harness/still_watch.h"

#include <algorithm>

namespace window_test {

bool StillWatch::feed(Image shot) {
  const auto now = std::chrono::steady_clock::now();
  const bool same = !latest_.empty() && !shot.empty() &&
                    std::all_of(boxes_.begin(), boxes_.end(), [&](Box b) { return shot.sameIn(latest_, b); });
  if (!same) lastChange_ = now;
  latest_ = std::move(shot);
  return same && now - lastChange_ >= quiet_;
}

}  // namespace window_test
