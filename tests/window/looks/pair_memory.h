// A player's memory of the table: which places still hold cards and which coats of arms were seen where.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "looks/card_look.h"
#include "looks/screen_layout.h"

namespace window_test {

class PairMemory {
 public:
  PairMemory() { present_.fill(true); }

  bool anyLeft() const;
  void remove(int p) { present_[cardSlot(p)] = false; }
  void remember(int p, const Signature& s) { seen_[cardSlot(p)] = s; }

  // Two cards on the table already seen showing the same picture.
  std::optional<std::pair<int, int>> knownPair() const;
  // A card on the table, other than `other`, seen showing the same picture as `s`.
  std::optional<int> knownMatch(const Signature& s, int other) const;
  // The first card on the table never seen face up, other than `other`.
  std::optional<int> unseen(int other = -1) const;

 private:
  std::array<bool, kCards> present_{};
  std::array<std::optional<Signature>, kCards> seen_{};
};

}  // namespace window_test
