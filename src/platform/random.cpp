// The clock-seeded generator and its scripted stand-in.
#include "platform/random.h"

#include <cmath>
#include <cstdint>

namespace platform {

// Seeds from the clock's whole microseconds, folded below 2^32 so the cast stays in range (0 when
// not finite); draws are divided by 2^32 unless a script supplies them.
void Random::seed(double clockSeconds) {
  const double micros = std::fabs(clockSeconds * 1e6);
  const double folded = std::isfinite(micros) ? std::fmod(std::floor(micros), 4294967296.0) : 0.0;
  generator_.seed(static_cast<std::uint32_t>(folded));
}

double Random::unit() {
  if (scripted_) return scripted_();
  return static_cast<double>(generator_()) / 4294967296.0;
}

}  // namespace platform
