// The cards' pace on screen: a turn lasts about half a second with the game drawing as fast as it can, and
// a pair sinks in about five. (A row on weston's 60 Hz output passed once and then lost the click on the
// start button; it waits for the click to be mended.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/screen_layout.h"
#include "test_deal/known_deal.h"

namespace window_test {
namespace {

using Clock = std::chrono::steady_clock;

// The game deals from this seed, so the test knows which card pairs with the middle one.
constexpr std::uint32_t kSeed = 7;
// The middle card: sinking cards slide towards it, so a pair that holds it stays in sight longest.
constexpr int kMiddle = 12;
const Box kBelowStrip{0, 52, 1024, 716};

struct PaceRow {
  const char* name;
  std::function<std::unique_ptr<Desktop>()> desktop;
};

void PrintTo(const PaceRow& row, std::ostream* out) { *out << row.name; }

// Seconds from `since` to the last change of `region` in the shots, once it has held still for `quiet`.
std::optional<double> lastChangeAfter(LaunchedGame& game, Box region, Clock::time_point since,
                                      std::chrono::milliseconds quiet) {
  Image last = game.shot(region);
  Clock::time_point changed = since;
  while (Clock::now() - changed < quiet) {
    if (Clock::now() - since > std::chrono::seconds(60) || !game.running()) return std::nullopt;
    const Image now = game.shot(region);
    if (now.empty()) return std::nullopt;
    if (!now.sameIn(last, region)) changed = Clock::now();
    last = now;
  }
  return std::chrono::duration<double>(changed - since).count();
}

class CardPace : public testing::TestWithParam<PaceRow> {};

TEST_P(CardPace, ATurnOnScreenTakesAboutHalfASecond) {
#ifndef CIMERPAR_TEST_HOOKS
  GTEST_SKIP() << "built without CIMERPAR_TEST_HOOKS: the game cannot be given its deal";
#endif
  GameLaunch launch;
  launch.extraEnv = {"CIMERPAR_TEST_SEED=" + std::to_string(kSeed)};
  LaunchedGame game(GetParam().desktop(), launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  ASSERT_TRUE(startDeals(game));
  const auto deal = test_support::knownDeal(kSeed);
  int partner = 0;
  while (partner == kMiddle || deal[cardSlot(partner)] != deal[cardSlot(kMiddle)]) ++partner;

  // From the release of the click to the last change of the card's picture; the last steps of a turn change
  // it little, so the reading ends a little before the turn does.
  const Point middle = cardCentre(kMiddle);
  ASSERT_TRUE(game.click(middle.x, middle.y));
  const auto clicked = Clock::now();
  const std::optional<FrameCount> framesBefore = game.frameCount();
  const std::optional<double> turn =
      lastChangeAfter(game, cardArea(kMiddle), clicked, std::chrono::milliseconds(1500));
  const std::optional<FrameCount> framesAfter = game.frameCount();
  ASSERT_TRUE(turn.has_value()) << "card " << kMiddle << " never held still after the click";
  ASSERT_TRUE(showsFace(game.shot(), kMiddle))
      << "card " << kMiddle << " did not turn face up; screen: " << game.save(game.shot(), "no-face");
  double rate = 0;
  if (framesBefore && framesAfter && framesAfter->nanoseconds > framesBefore->nanoseconds) {
    rate = static_cast<double>(framesAfter->frames - framesBefore->frames) * 1e9 /
           static_cast<double>(framesAfter->nanoseconds - framesBefore->nanoseconds);
  }
  EXPECT_GE(*turn, 0.35) << rate << " frames/s";
  EXPECT_LE(*turn, 0.8) << rate << " frames/s";

  // The partner turns, then both sink until they are gone from sight.
  const Point second = cardCentre(partner);
  ASSERT_TRUE(game.click(second.x, second.y));
  const auto secondClicked = Clock::now();
  const std::optional<double> gone =
      lastChangeAfter(game, kBelowStrip, secondClicked, std::chrono::seconds(3));
  ASSERT_TRUE(gone.has_value()) << "the pair never left the screen still";
  std::printf(
      "%s, %.0f frames/s: a turn %.2f s on screen; the pair's last change %.2f s after the click on "
      "its second card\n",
      GetParam().name, rate, *turn, *gone);
}

INSTANTIATE_TEST_SUITE_P(Displays, CardPace,
                         testing::Values(PaceRow{"XvfbUnpaced",
                                                 [] { return std::make_unique<XvfbDesktop>(1024, 768); }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace window_test
