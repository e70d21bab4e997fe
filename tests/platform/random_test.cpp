// The random numbers: clock-seeded Mersenne Twister draws k / 2^32, or a scripted source.
#include <gtest/gtest.h>

#include <random>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

TEST(RandomUnit, IsTheGeneratorOutputOverTwoToThe32SeededFromTheClockInMicroseconds) {
  platform::HeadlessBackend backend;
  platform::Platform platform(backend);
  backend.now = 5000.125;  // 5'000'125'000 microseconds, past 2^32: folded into 32 bits
  platform.seedRandom();
  std::mt19937 reference(static_cast<std::uint32_t>(5'000'125'000ull % 4'294'967'296ull));
  for (int i = 0; i < 1000; ++i) {
    const double expected = static_cast<double>(reference()) / 4294967296.0;
    const double drawn = platform.randomUnit();
    ASSERT_EQ(drawn, expected) << "draw " << i;
    ASSERT_GE(drawn, 0.0);
    ASSERT_LT(drawn, 1.0);
  }
}

TEST(RandomUnit, DiffersFromRunToRunAsTheClockMoves) {
  platform::HeadlessBackend backend;
  platform::Platform first(backend);
  platform::Platform second(backend);
  backend.now = 7200.5;
  first.seedRandom();
  backend.now += 0.000001;
  second.seedRandom();
  EXPECT_NE(first.randomUnit(), second.randomUnit());
}

TEST(RandomUnit, ScriptedSourceReplacesTheGenerator) {
  platform::HeadlessBackend backend;
  platform::Platform platform(backend);
  const double largest = 4294967295.0 / 4294967296.0;
  std::vector<double> script{0.0, largest, 0.5};
  std::size_t next = 0;
  platform.setRandomSource([&] { return script[next++]; });
  platform.seedRandom();
  for (double value : script) EXPECT_EQ(platform.randomUnit(), value);
}

}  // namespace
