// The game's frames as the probe preloaded into it counts them.
#pragma once

#include <optional>
#include <string>

namespace window_test {

struct FrameCount {
  long long frames = 0;
  long long nanoseconds = 0;  // CLOCK_MONOTONIC when the last one was shown
};

// The count in `file`, once the probe has written one.
std::optional<FrameCount> readFrameCount(const std::string& file);

}  // namespace window_test
