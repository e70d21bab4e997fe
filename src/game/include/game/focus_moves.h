// Where an arrow takes the focus: the nearest item in the arrow's direction, by where the player sees it.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "platform/keys.h"

// An item's place as the player sees it: x to the right, y downwards, in any one unit.
struct ScreenSpot {
  float x = 0.0f;
  float y = 0.0f;
};

// The item an arrow leads to from spots[from]: of those lying that way, the one nearest along the arrow with
// a step aside counting five times, so a row of five or a column of four is followed past its gaps before
// another is taken; ties go to the first in the list. `from` itself when none lies that way (no wrapping).
inline std::size_t nearestInDirection(std::span<const ScreenSpot> spots, std::size_t from,
                                      platform::NavKey arrow) {
  float dx = 0.0f;
  float dy = 0.0f;
  switch (arrow) {
    case platform::NavKey::Up:
      dy = -1.0f;
      break;
    case platform::NavKey::Down:
      dy = 1.0f;
      break;
    case platform::NavKey::Left:
      dx = -1.0f;
      break;
    case platform::NavKey::Right:
      dx = 1.0f;
      break;
    default:
      return from;
  }
  constexpr float kAsideWeight = 5.0f;
  constexpr float kAtLeast = 1e-3f;  // an item level with this one lies neither way
  std::size_t best = from;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const float x = spots[i].x - spots[from].x;
    const float y = spots[i].y - spots[from].y;
    const float along = x * dx + y * dy;
    if (along < kAtLeast) continue;
    const float score = along + kAsideWeight * std::fabs(x * dy - y * dx);
    if (best == from || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

// Home and End: the first and the last item; an arrow by its direction.
inline std::size_t focusStep(std::span<const ScreenSpot> spots, std::size_t from, platform::NavKey key) {
  if (spots.empty()) return from;
  if (key == platform::NavKey::Home) return 0;
  if (key == platform::NavKey::End) return spots.size() - 1;
  return nearestInDirection(spots, from, key);
}
