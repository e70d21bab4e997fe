// The random numbers: clock-seeded Mersenne Twister draws k / 2^32, or a scripted source, with no backend;
// and the platform's, seeded from its clock.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/platform.h"
#include "test_input/headless_backend.h"

namespace {

// Checks each draw against a reference generator seeded the same way, first on the random class
// alone and then through the platform. The seed is the clock in whole microseconds cut to 32 bits,
// so equal clocks give equal sequences, while an installed source takes the place of the
// generator.
TEST(RandomUnit, IsTheGeneratorOutputOverTwoToThe32SeededFromTheClockInMicroseconds) {
  platform::Random random;
  random.seed(5000.125);  // 5'000'125'000 microseconds, past 2^32: folded into 32 bits
  // 5,000,125,000 less 4,294,967,296 leaves 705,157,704 as the seed.
  std::mt19937 reference(static_cast<std::uint32_t>(5'000'125'000ull % 4'294'967'296ull));
  for (int i = 0; i < 1000; ++i) {
    const double expected = static_cast<double>(reference()) / 4294967296.0;
    const double drawn = random.unit();
    ASSERT_EQ(drawn, expected) << "draw " << i;
    ASSERT_GE(drawn, 0.0);
    ASSERT_LT(drawn, 1.0);
  }
}

TEST(RandomUnit, DiffersFromRunToRunAsTheClockMoves) {
  platform::Random first;
  platform::Random second;
  first.seed(7200.5);
  second.seed(7200.5 + 0.000001);
  EXPECT_NE(first.unit(), second.unit());
}

TEST(RandomUnit, ScriptedSourceReplacesTheGenerator) {
  platform::Random random;
  const double largest = 4294967295.0 / 4294967296.0;
  std::vector<double> script{0.0, largest, 0.5};
  std::size_t next = 0;
  // Captured by reference, so script and next must outlive the last draw.
  random.setSource([&] { return script[next++]; });
  // Seeding after the source is set must not bring the generator back.
  random.seed(1234.5);
  for (double value : script) EXPECT_EQ(random.unit(), value);
}

TEST(PlatformRandom, IsSeededFromTheBackendClockAndTakesTheScriptedSource) {
  test_input::HeadlessBackend backend;
  platform::Platform platform(backend);
  backend.ticks = test_input::HeadlessBackend::ticksIn(5000.125);
  // The clock is read at this call, so the ticks have to be set first.
  platform.seedRandom();
  platform::Random reference;
  reference.seed(5000.125);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(platform.randomUnit(), reference.unit()) << "draw " << i;
  platform.setRandomSource([] { return 0.25; });
  EXPECT_EQ(platform.randomUnit(), 0.25);
}

}  // namespace
