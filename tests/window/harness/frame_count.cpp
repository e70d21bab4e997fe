// The probe renames each count into place, so a file that is there holds one whole line.
#include "harness/frame_count.h"

#include <fstream>

namespace window_test {

std::optional<FrameCount> readFrameCount(const std::string& file) {
  std::ifstream in(file);
  FrameCount count;
  char end = 0;
  if (!(in >> count.frames >> count.nanoseconds) || !in.get(end) || end != '\n') return std::nullopt;
  return count;
}

}  // namespace window_test
