// The probe writes each count over the last, the frames at both ends: a read that caught a write halfway
// shows two different counts there.
#include "harness/frame_count.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace window_test {

namespace {

// Three numbers of 20 characters, two spaces and the newline.
constexpr std::size_t kRecordLength = 63;

}  // namespace

std::optional<FrameCount> readFrameCount(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() != kRecordLength || text.back() != '\n') return std::nullopt;
  std::istringstream fields(text);
  FrameCount count;
  long long framesAgain = 0;
  if (!(fields >> count.frames >> count.nanoseconds >> framesAgain) || framesAgain != count.frames)
    return std::nullopt;
  return count;
}

}  // namespace window_test
