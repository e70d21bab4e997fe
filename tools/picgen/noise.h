// Repeatable randomness: a seeded generator and smooth value noise for textures.
#pragma once

#include <cstdint>

namespace picgen {

// Same seed, same numbers, on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform();  // [0, 1)
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t state_;
};

// Noise in [0, 1] that changes smoothly over about one unit.
float valueNoise(double x, double y, std::uint32_t seed);
// Sum of octaves of value noise, in [0, 1].
float fractalNoise(double x, double y, int octaves, std::uint32_t seed);
// A different value in [0, 1] for every pixel.
float grain(int x, int y, std::uint32_t seed);

}  // namespace picgen
