// The deal a seeded game lays out, worked out beside the game, so a window test knows where every pair lies.
#pragma once

#include <array>
#include <cstdint>

namespace test_support {

inline constexpr int kDealtCards = 20;

// The pair id (1 to 63) of each card of the first deal a game makes when its random draws come from a
// Mersenne Twister seeded with `seed`, k / 2^32 per draw; by card, as cardPlace numbers them.
std::array<int, kDealtCards> knownDeal(std::uint32_t seed);

}  // namespace test_support
