// A player at the table: clicks cards, waits for them by sight, remembers the backs and counts the tries.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/deal_check.h"
#include "looks/pair_memory.h"
#include "looks/screen_layout.h"

namespace window_test {

// A turn takes half a second and a pair sinks for about five, on the game's clock; a frame runs at most a
// quarter of a second of steps, so a game drawing a few frames a second falls behind, but not this far.
inline constexpr Seconds kStep(60);
inline constexpr Seconds kSinking(120);

class Player {
 public:
  // With `deal`, each face read is held against the known deal, and a misread fails at once.
  explicit Player(LaunchedGame& game, DealCheck* deal = nullptr) : game_(game), deal_(deal) {}

  // Waits for twenty still face-down cards showing one back; after the first deal, the same back as then.
  testing::AssertionResult waitForFreshDeal(const std::string& when);

  // Turns one card and waits until it lies face up and still; gives its coat of arms.
  testing::AssertionResult turnFirst(int p, Signature& face);

  // Turns the second card of a try, sees whether the two sink as a pair (then both must show `firstFace`) or
  // stay up, and waits until they have sunk away or turned back. A pair seen alike before must sink. Two
  // places found empty and still, where no shot caught the cards going, held a pair that sank; so does a
  // pair first seen sinking too deep to compare.
  testing::AssertionResult turnSecond(int first, int second, const Signature& firstFace, bool expectPair,
                                      PairMemory& memory);

  // Clicks are dropped while anything moves (a pair may still sink out of sight, under other cards), so a
  // player clicks again until the card starts to turn.
  testing::AssertionResult clickUntilItTurns(int p);

  int tries() const { return tries_; }
  // Pairs that sank too deep, before a shot could set their two faces side by side.
  int pairsNotCompared() const { return pairsNotCompared_; }

  // True when card p shows the back it showed at the first deal.
  bool showsBack(const Image& s, int p) const;

 private:
  testing::AssertionResult waitUntilTurnedBack(int first, int second);
  testing::AssertionResult waitUntilSunkAway(int first, int second, const Signature& face);
  // Saves the whole screen under `name` the first time only.
  void saveOnce(bool& done, const std::string& name);
  // Holds the face read on card p in `screen` against the deal, where there is one.
  testing::AssertionResult checkFace(int p, const Signature& face, const Image& screen);

  LaunchedGame& game_;
  DealCheck* deal_;
  std::optional<std::array<Signature, kCards>> backs_;
  int tries_ = 0;
  int pairsNotCompared_ = 0;
  bool savedPair_ = false;
  bool savedMismatch_ = false;
  bool savedSinking_ = false;
};

}  // namespace window_test
