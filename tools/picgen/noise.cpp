// SplitMix64 numbers and lattice value noise.
#include "noise.h"

#include <cmath>

namespace picgen {

namespace {

// The same point and seed always give the same number; unsigned arithmetic wraps, so negative
// coordinates work too.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
  std::uint64_t h =
      std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ seed;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 32;
  return std::uint32_t(h);
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
float unit(std::uint32_t v) { return float(v >> 8) / float(1u << 24); }

// Runs from 0 to 1 with level ends, so neighbouring cells join without a visible crease.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::uniform() { return double(next() >> 11) / double(1ull << 53); }

float valueNoise(double x, double y, std::uint32_t seed) {
  // Rounding down rather than towards zero keeps the fraction in 0..1 for negative coordinates.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
  const double u = fade(x - fx), v = fade(y - fy);
  const double a = unit(hash(ix, iy, seed)), b = unit(hash(ix + 1, iy, seed));
  const double c = unit(hash(ix, iy + 1, seed)), d = unit(hash(ix + 1, iy + 1, seed));
  return float((a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v);
}

// Dividing by the summed weights (1.75 for three octaves) keeps the range of a single layer. It
// needs at least one octave.
float fractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * valueNoise(x, y, seed + std::uint32_t(i) * 101u);
    total += weight;
    weight *= 0.5;
    x *= 2.03;
    y *= 2.03;
  }
  return float(sum / total);
}

float grain(int x, int y, std::uint32_t seed) { return unit(hash(x, y, seed)); }

}  // namespace picgen
