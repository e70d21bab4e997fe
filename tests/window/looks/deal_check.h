// The faces a player reads, held against the deal the game was seeded with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "looks/card_look.h"
#include "looks/screen_layout.h"

namespace window_test {

class DealCheck {
 public:
  // `pairs`: each card's pair id, by card as the player numbers them.
  explicit DealCheck(const std::array<int, kCards>& pairs) : pairs_(pairs) {}

  // Takes the face read on card p. Says what is wrong when it looks unlike a face already read on its
  // partner, or like one read on a card of another pair; nothing when it agrees with every face read so far.
  std::optional<std::string> misread(int p, const Signature& face);
  // How far the reads so far keep from the line between alike and unlike: the largest distance between two
  // reads of one pair and the smallest between reads of two pairs.
  std::string margins() const;

 private:
  std::array<int, kCards> pairs_;
  std::vector<std::pair<int, Signature>> read_;
  double farthestPartners_ = 0;
  double nearestStrangers_ = 255;
};

}  // namespace window_test
