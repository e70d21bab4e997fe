// Where the game's things show in the 1024x768 client area, from the straight-down camera at height 5.
#pragma once

#include <cstddef>

#include "harness/image.h"
#include "test_pictures/view.h"

namespace window_test {

using test_support::pixelsPerUnit;

// A world point (x, z) in a plane at height y, as the start-up camera shows it.
constexpr Point project(double x, double y, double z) {
  const test_support::WindowPoint p = test_support::windowPoint(x, y, z);
  return {static_cast<int>(p.x + 0.5), static_cast<int>(p.y + 0.5)};
}

inline constexpr int kCards = 20;
// Card p's place in an array of kCards.
inline constexpr std::size_t cardSlot(int p) { return static_cast<std::size_t>(p); }
inline constexpr double kCardTop = -0.9;  // top faces of cards and menu buttons

// Card p with its top face at height `top`: five to a row, card 0 at the bottom right, card 19 at the top
// left. A sinking card (lower top) shows smaller and nearer the middle of the screen.
constexpr Point cardCentre(int p, double top = kCardTop) {
  const test_support::TablePlace place = test_support::cardPlace(p);
  return project(place.x, top, place.z);
}
// Side of a card on screen (about 174 px).
inline constexpr int kCardSide = static_cast<int>(2.0 * pixelsPerUnit(kCardTop));

inline constexpr Point kStartButton = project(0.0, kCardTop, -1.5);
inline constexpr Point kSettingsButton = project(0.0, kCardTop, 0.1);
inline constexpr Point kExitButton = project(0.0, kCardTop, 1.8);
inline constexpr int kButtonWidth = static_cast<int>(2.0 * pixelsPerUnit(kCardTop));
inline constexpr int kButtonHeight = static_cast<int>(1.0 * pixelsPerUnit(kCardTop));

// A question: the panel above, "Igen" on the left, "Nem" on the right (top faces at height 0.1).
inline constexpr double kQuestionTop = 0.1;
inline constexpr Point kQuestionPanel = project(0.0, kQuestionTop, -1.0);
inline constexpr Point kYesTile = project(0.8, kQuestionTop, 0.1);
inline constexpr Point kNoTile = project(-0.8, kQuestionTop, 0.1);

// Settings: "Vissza" above, the backdrop tile on the left (same height as the questions' tiles).
inline constexpr Point kSettingsBack = project(0.0, kCardTop, -2.2);
inline constexpr Point kBackdropTile = project(1.0, kQuestionTop, 0.1);

}  // namespace window_test
