// The game's random numbers: a Mersenne Twister seeded from the clock, or a scripted source for tests.
#pragma once

#include <functional>
#include <random>

namespace platform {

class Random {
 public:
  // Seeds from a clock reading in seconds: its microseconds, folded into 32 bits, so the low bits differ
  // from run to run.
  void seed(double clockSeconds);
  // A draw k / 2^32 in [0, 1).
  double unit();
  // Test seam: replaces the generator's draws with scripted values in [0, 1).
  void setSource(std::function<double()> source) { scripted_ = std::move(source); }

 private:
  std::mt19937 generator_;
  std::function<double()> scripted_;
};

}  // namespace platform
