// The whole game played by sight: find all ten pairs, read the tries, answer both questions, leave.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/deal_check.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/pair_memory.h"
#include "looks/player.h"
#include "looks/screen_layout.h"
#include "looks/status_strip_reader.h"
#include "test_deal/known_deal.h"

namespace window_test {
namespace {

const Box kWholeScreen{0, 0, 1024, 768};

// The game deals from this seed, so every face the player reads can be held against the deal.
constexpr std::uint32_t kSeed = 20240611;

// Turns known pairs when there are any, else unknown cards; every second card turned is one try.
void clearTable(Player& player) {
  PairMemory memory;
  while (memory.anyLeft()) {
    const auto known = memory.knownPair();
    const std::optional<int> pick = known ? std::optional(known->first) : memory.unseen();
    ASSERT_TRUE(pick.has_value());
    Signature face;
    ASSERT_TRUE(player.turnFirst(*pick, face));
    memory.remember(*pick, face);
    const std::optional<int> match = memory.knownMatch(face, *pick);
    const std::optional<int> second = match ? match : memory.unseen(*pick);
    ASSERT_TRUE(second.has_value()) << "card " << *pick << " has no partner left on the table";
    ASSERT_TRUE(player.turnSecond(*pick, *second, face, match.has_value(), memory));
    ASSERT_LE(player.tries(), 40) << "pairs are not being taken off the table";
  }
}

void expectTries(const Image& screen, int tries, const char* when) {
  const auto reading = readTries(screen, 60);
  ASSERT_TRUE(reading.has_value()) << "no red status strip at the top right " << when;
  EXPECT_EQ(reading->tries, tries) << when << ": best match score " << reading->score << ", next best "
                                   << reading->runnerUp;
}

TEST(Play, WholeGameAsAPlayer) {
#ifndef CIMERPAR_TEST_HOOKS
  GTEST_SKIP() << "built without CIMERPAR_TEST_HOOKS: the game cannot be given its deal";
#endif
  GameLaunch launch;
  launch.extraEnv = {"CIMERPAR_TEST_SEED=" + std::to_string(kSeed)};
  LaunchedGame game(1024, 768, launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  game.save(menu, "main-menu");

  ASSERT_TRUE(startDeals(game));
  DealCheck deal(test_support::knownDeal(kSeed));
  Player player(game, &deal);
  ASSERT_TRUE(player.waitForFreshDeal("after start"));
  expectTries(game.shot(), 0, "after start");

  clearTable(player);
  std::printf("%s; %d pairs sank before their faces could be compared\n", deal.margins().c_str(),
              player.pairsNotCompared());
  if (HasFatalFailure()) return;

  // The question opens in the frame the last card goes, which may sink on out of sight for a while.
  Image question;
  ASSERT_TRUE(game.waitFor("the new-game question", kSinking, [&] {
    question = game.shot();
    return showsQuestion(question);
  }));
  game.save(question, "new-game-question");
  expectTries(question, player.tries(), "at the new-game question");

  ASSERT_TRUE(game.clickUntil(kYesTile.x, kYesTile.y, "the new-game question to go after Igen",
                              [&] { return !showsQuestion(game.shot()); }));
  ASSERT_TRUE(player.waitForFreshDeal("after answering yes to a new game"));
  expectTries(game.shot(), 0, "in the new game");

  // Esc asks whether to leave, over the cards.
  const Box panel = boxAround(kQuestionPanel.x, kQuestionPanel.y, 80);
  Image leave;
  ASSERT_TRUE(game.holdKeyUntil(Key::symbol(XK_Escape), "the leave question after Esc", [&] {
    leave = game.shot();
    return showsQuestion(leave);
  }));
  game.save(leave, "leave-question");
  // Another question on the panel, but the same Igen and Nem tiles in the same places; the two tiles differ.
  const Box yes = boxAround(kYesTile.x, kYesTile.y, 40), no = boxAround(kNoTile.x, kNoTile.y, 40);
  EXPECT_GE(distance(signatureOf(leave, panel), signatureOf(question, panel)), kSamePicture)
      << "same question twice";
  EXPECT_LT(distance(signatureOf(leave, yes), signatureOf(question, yes)), kSamePicture)
      << "Igen tiles differ";
  EXPECT_LT(distance(signatureOf(leave, no), signatureOf(question, no)), kSamePicture) << "Nem tiles differ";
  EXPECT_GE(distance(signatureOf(leave, yes), signatureOf(leave, no)), kSamePicture)
      << "Igen and Nem look alike";

  ASSERT_TRUE(game.holdKeyUntil(Key::symbol(XK_i), "the leave question to go after I",
                                [&] { return !showsQuestion(game.shot()); }));
  Image back;
  ASSERT_TRUE(game.waitForStill("the main menu after leaving", back, [&](const Image& s) {
    return distance(signatureOf(s, kWholeScreen), signatureOf(menu, kWholeScreen)) < kSamePicture;
  }));

  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace window_test
