// The probe's frame count as the tests read it: a count caught halfway through its write is no count.
#include "harness/frame_count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

std::string record(long long frames, long long nanoseconds) {
  char line[64];
  std::snprintf(line, sizeof line, "%20lld %20lld %20lld\n", frames, nanoseconds, frames);
  return line;
}

TEST(FrameCount, IsReadOnlyWhole) {
  test_support::TempFolder folder("cimerpar-frame-count");
  const std::string file = (folder.path() / "frames").string();
  const std::string older = record(41, 1000000), newer = record(42, 1016000);
  const auto read = [&](const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return readFrameCount(file);
  };
  const std::optional<FrameCount> whole = read(newer);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->frames, 42);
  EXPECT_EQ(whole->nanoseconds, 1016000);
  // The start of the newer count over the end of the older one, split anywhere, reads as one of the two
  // whole, or as none; a split inside the frames' digits or the time's is none.
  int none = 0;
  for (std::size_t split = 1; split < newer.size(); ++split) {
    const std::optional<FrameCount> mixed = read(newer.substr(0, split) + older.substr(split));
    none += mixed ? 0 : 1;
    if (mixed) {
      EXPECT_TRUE((mixed->frames == 41 && mixed->nanoseconds == 1000000) ||
                  (mixed->frames == 42 && mixed->nanoseconds == 1016000))
          << "split at " << split << ": " << mixed->frames << " " << mixed->nanoseconds;
    }
  }
  EXPECT_GT(none, 20);
  EXPECT_FALSE(read("").has_value());
  EXPECT_FALSE(read(newer.substr(0, 40)).has_value());
  EXPECT_FALSE(readFrameCount((folder.path() / "none").string()).has_value());
}

}  // namespace
}  // namespace window_test
