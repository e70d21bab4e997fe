// The deal's pairing rule, redone from the same draws the game makes.
#include "test_deal/known_deal.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace test_support {

std::array<int, kDealtCards> knownDeal(std::uint32_t seed) {
  std::mt19937 generator(seed);
  const auto drawBelow = [&](int n) {
    return static_cast<int>(std::floor(static_cast<double>(generator()) / 4294967296.0 * n));
  };
  std::array<int, kDealtCards> ids{};
  std::vector<int> unpaired(kDealtCards), used;
  for (int p = 0; p < kDealtCards; ++p) unpaired[static_cast<std::size_t>(p)] = p;
  // The lowest unpaired card draws an id not used yet, then its partner among the cards still unpaired.
  for (int p = 0; p < kDealtCards; ++p) {
    auto& id = ids[static_cast<std::size_t>(p)];
    if (id != 0) continue;
    do {
      id = drawBelow(63) + 1;
    } while (std::find(used.begin(), used.end(), id) != used.end());
    used.push_back(id);
    unpaired.erase(std::find(unpaired.begin(), unpaired.end(), p));
    const auto k = static_cast<std::size_t>(drawBelow(static_cast<int>(unpaired.size())));
    ids[static_cast<std::size_t>(unpaired[k])] = id;
    unpaired.erase(unpaired.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return ids;
}

}  // namespace test_support
