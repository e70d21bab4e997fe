// Look-ups in the remembered table.
#include "looks/pair_memory.h"

#include <algorithm>

namespace window_test {

// Searches go through the cards in rising order and skip those removed, whose signatures stay in
// seen_.
bool PairMemory::anyLeft() const {
  return std::find(present_.begin(), present_.end(), true) != present_.end();
}

std::optional<std::pair<int, int>> PairMemory::knownPair() const {
  for (int p = 0; p < kCards; ++p) {
    if (!present_[cardSlot(p)] || !seen_[cardSlot(p)]) continue;
    // The lower card comes first: if 3 and 7 match, the result is {3, 7}, found when p is 3.
    if (auto q = knownMatch(*seen_[cardSlot(p)], p)) return std::pair{p, *q};
  }
  return std::nullopt;
}

std::optional<int> PairMemory::knownMatch(const Signature& s, int other) const {
  for (int p = 0; p < kCards; ++p) {
    // The presence check keeps a removed card's old signature from matching.
    if (p != other && present_[cardSlot(p)] && seen_[cardSlot(p)] &&
        distance(*seen_[cardSlot(p)], s) < kSamePicture)
      return p;
  }
  return std::nullopt;
}

std::optional<int> PairMemory::unseen(int other) const {
  for (int p = 0; p < kCards; ++p) {
    if (p != other && present_[cardSlot(p)] && !seen_[cardSlot(p)]) return p;
  }
  return std::nullopt;
}

}  // namespace window_test
