// Dealing twenty cards: layout, pairing by the random draws, and taking cards off the table.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>

#include "board/dealing.h"
#include "test_deal/known_deal.h"
#include "test_game/headless_game.h"

namespace {

class Deal : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  // Feeds these draws to the random source, then fails the test if more are asked for.
  void script(std::deque<double> draws) {
    scripted = std::move(draws);
    h.platform.setRandomSource([this] {
      if (scripted.empty()) {
        ADD_FAILURE() << "more random draws than scripted";
        return 0.0;
      }
      const double value = scripted.front();
      scripted.pop_front();
      return value;
    });
  }
  HeadlessGame h;
  Game& g = h.game;
  std::deque<double> scripted;
};

TEST_F(Deal, LaysOutFourRowsOfFiveFaceDownAtTheirPlaces) {
  dealCards(g);
  ASSERT_EQ(g.cardCount, 20);
  const float xs[5] = {-3.9f, -1.8f, 0.3f, 2.4f, 4.5f};
  const float zs[4] = {3.5f, 1.4f, -0.7f, -2.8f};
  for (std::size_t p = 0; p < 20; ++p) {
    SCOPED_TRACE(p);
    const Card& card = g.cards[p];
    EXPECT_NEAR(h.engine().EntityX(card.entity), xs[p % 5], 1e-6);
    EXPECT_NEAR(h.engine().EntityZ(card.entity), zs[p / 5], 1e-6);
    EXPECT_FLOAT_EQ(h.engine().EntityY(card.entity), -1.0f);
    EXPECT_FLOAT_EQ(h.engine().EntityRoll(card.entity), 0.0f);
    EXPECT_EQ(card.turnState, TurnState::Idle);
    EXPECT_EQ(card.faceState, FaceState::Hidden);
    EXPECT_EQ(card.turnFrames, 0);
    EXPECT_EQ(card.faceSwapped, 0);
    EXPECT_EQ(h.engine().entityTexture(card.entity), g.currentBackTexture);
  }
  // Card 0 shows at the bottom right, card 19 at the top left.
  EXPECT_NEAR(h.cardPoint(0).x, 850, 3);
  EXPECT_NEAR(h.cardPoint(0).y, 688, 3);
  EXPECT_LT(h.cardPoint(19).x, 200);
  EXPECT_LT(h.cardPoint(19).y, 200);
}

TEST_F(Deal, EverySeedGivesTenDifferentIdsEachOnExactlyTwoCards) {
  std::set<std::size_t> partnersOfCardZero;
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 generator(seed);
    h.platform.setRandomSource([&] { return static_cast<double>(generator()) / 4294967296.0; });
    dealCards(g);
    std::map<int, int> perId;
    for (std::size_t p = 0; p < g.cardCount; ++p) ++perId[g.cards[p].pairId];
    ASSERT_EQ(perId.size(), 10u) << "seed " << seed;
    for (auto [id, count] : perId) {
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 63);
      EXPECT_EQ(count, 2) << "seed " << seed << " id " << id;
    }
    for (std::size_t p = 1; p < 20; ++p) {
      if (g.cards[p].pairId == g.cards[0].pairId) partnersOfCardZero.insert(p);
    }
    removeAllCards(g);
  }
  EXPECT_EQ(partnersOfCardZero.size(), 19u);  // any other card can be card 0's partner
  EXPECT_FLOAT_EQ(h.engine().textureRotation(g.currentBackTexture), 180.0f);
}

// The window tests seed the game and work its deal out themselves: they must get the game's own.
TEST_F(Deal, ASeededDealIsTheOneTheWindowTestsWorkOut) {
  for (unsigned seed = 0; seed < 100; ++seed) {
    std::mt19937 generator(seed);
    h.platform.setRandomSource([&] { return static_cast<double>(generator()) / 4294967296.0; });
    dealCards(g);
    const std::array<int, test_support::kDealtCards> known = test_support::knownDeal(seed);
    for (std::size_t p = 0; p < 20; ++p)
      ASSERT_EQ(g.cards[p].pairId, known[p]) << "seed " << seed << " card " << p;
    removeAllCards(g);
  }
}

TEST_F(Deal, DrawsIdsThenOnePartnerPerPairInOrderAndRedrawsUsedIds) {
  // Pair 1: id draw 0.0 -> id 1; partner k = floor(0.99 * 19) = 18 -> card 19.
  // Pair 2 (card 1): id draw 0.0 -> 1 again (used), redraw 1/63 -> id 2; partner k = 0 of 17 -> card 2.
  // Then card 3, 4, ... pair with the next unpaired card: ids 3, 4, ...
  std::deque<double> draws{0.0, 0.99, 0.0, 1.0 / 63 + 1e-9, 0.0};
  for (int id = 3; id <= 10; ++id) {
    draws.push_back((id - 1) / 63.0 + 1e-9);
    draws.push_back(0.0);
  }
  script(draws);
  dealCards(g);
  EXPECT_TRUE(scripted.empty());
  const int expected[20] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 1};
  for (std::size_t p = 0; p < 20; ++p) EXPECT_EQ(g.cards[p].pairId, expected[p]) << "card " << p;
}

TEST_F(Deal, TheHighestDrawsStayInRange) {
  std::deque<double> draws;
  const double top = 4294967295.0 / 4294967296.0;
  // Id draws of 63, 62, ...: each new; partner draws at the top of the range take the last unpaired card.
  for (int pair = 0; pair < 10; ++pair) {
    draws.push_back((62 - pair) / 63.0 + 1e-9);
    draws.push_back(top);
  }
  draws[0] = top;  // floor(top * 63) + 1 = 63
  script(draws);
  dealCards(g);
  EXPECT_EQ(g.cards[0].pairId, 63);
  EXPECT_EQ(g.cards[19].pairId, 63);
}

TEST_F(Deal, RemovingTheFirstOrLastCardAndClearingTheTable) {
  dealCards(g);
  std::vector<Handle> before;
  for (std::size_t p = 0; p < 20; ++p) before.push_back(g.cards[p].entity);

  removeCardAt(g, 19);
  EXPECT_EQ(g.cardCount, 19);
  EXPECT_FALSE(h.engine().entityExists(before[19]));
  for (std::size_t p = 0; p < 19; ++p) EXPECT_EQ(g.cards[p].entity, before[p]);

  removeCardAt(g, 0);
  EXPECT_EQ(g.cardCount, 18);
  EXPECT_FALSE(h.engine().entityExists(before[0]));
  for (std::size_t p = 0; p < 18; ++p) EXPECT_EQ(g.cards[p].entity, before[p + 1]);

  const std::size_t live = h.engine().liveEntityCount();
  removeAllCards(g);
  EXPECT_EQ(g.cardCount, 0);
  EXPECT_EQ(h.engine().liveEntityCount(), live - 18);

  removeAllCards(g);  // an empty table: nothing to free
  EXPECT_EQ(h.engine().liveEntityCount(), live - 18);
}

TEST_F(Deal, DealsOnlyOntoAnEmptyTable) {
  dealCards(g);
  removeCardAt(g, 4);
  const std::size_t live = h.engine().liveEntityCount();
  EXPECT_THROW(dealCards(g), std::logic_error) << "nineteen cards left";
  EXPECT_EQ(g.cardCount, 19);
  EXPECT_EQ(h.engine().liveEntityCount(), live) << "refused before anything was made";
  removeAllCards(g);
  dealCards(g);
  EXPECT_EQ(g.cardCount, 20);
}

}  // namespace
