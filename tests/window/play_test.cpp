// The whole game played as a person plays it: deal, find all ten pairs by sight, read the tries, answer the questions, leave.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "card_look.h"
#include "game_session.h"
#include "menu_look.h"
#include "pair_memory.h"
#include "screen_layout.h"
#include "status_strip_reader.h"
#include "still_watch.h"

namespace window_test {
namespace {

const Seconds kStep(60);

std::vector<Box> allCardAreas() {
  std::vector<Box> boxes;
  for (int p = 0; p < kCards; ++p) boxes.push_back(cardArea(p));
  return boxes;
}

// Drives one game on screen and keeps what a player would know.
class Player {
 public:
  explicit Player(GameSession& game) : game_(game) {}

  // Waits for twenty still face-down cards and remembers how each back looks in its place.
  testing::AssertionResult waitForFreshDeal(const std::string& when) {
    StillWatch watch(allCardAreas());
    std::array<Signature, kCards> backs;
    auto dealt = game_.waitFor("twenty face-down cards " + when, kStep, [&] {
      if (!watch.feed(game_.shot())) return false;
      for (int p = 0; p < kCards; ++p) {
        if (showsFace(watch.latest(), p)) return false;
        backs[p] = signatureOf(watch.latest(), cardMiddle(p));
        // All cards share one back picture.
        if (distance(backs[p], backs[0]) >= kSamePicture) return false;
      }
      return true;
    });
    if (dealt && backs_.has_value()) {
      for (int p = 0; p < kCards; ++p) {
        if (distance(backs[p], (*backs_)[p]) >= kSamePicture) {
          return testing::AssertionFailure() << "card " << p << " " << when << " does not show the back it showed before";
        }
      }
    }
    if (dealt) backs_ = backs;
    lastShot_ = watch.latest();
    return dealt;
  }

  // Turns one card and waits until it lies face up and still; returns its coat of arms.
  testing::AssertionResult turnFirst(int p, Signature& face) {
    game_.click(cardCentre(p).x, cardCentre(p).y);
    StillWatch watch({cardArea(p)});
    auto up = game_.waitFor("card " + std::to_string(p) + " to lie face up", kStep,
                            [&] { return watch.feed(game_.shot()) && showsFace(watch.latest(), p); });
    if (up) face = signatureOf(watch.latest(), cardMiddle(p));
    lastShot_ = watch.latest();
    return up;
  }

  // Turns the second card of a try, sees whether the two match, and waits until they have gone or turned back.
  testing::AssertionResult turnSecond(int first, int second, bool expectPair, PairMemory& memory) {
    game_.click(cardCentre(second).x, cardCentre(second).y);
    ++tries_;
    const std::string which = "cards " + std::to_string(first) + " and " + std::to_string(second);
    StillWatch watch({cardArea(first), cardArea(second)});
    bool pair = false;
    auto decided = game_.waitFor(which + " to show their faces", kStep, [&] {
      const bool still = watch.feed(game_.shot());
      const Image& s = watch.latest();
      if (!showsFace(s, second)) return false;
      // A sinking pair never lies still, but its two faces look alike at every moment.
      pair = distance(signatureOf(s, cardMiddle(first)), signatureOf(s, cardMiddle(second))) < kSamePicture;
      return pair || still;
    });
    if (!decided) return decided;
    const Image seen = watch.latest();
    if (expectPair && !pair) {
      game_.save(seen, "fault-expected-pair");
      return testing::AssertionFailure() << which << " showed different pictures though both were seen alike before";
    }
    if (pair) {
      if (!savedPair_) game_.save(seen, "revealed-pair");
      savedPair_ = true;
      return waitUntilGone(first, second, memory);
    }
    if (!savedMismatch_) game_.save(seen, "two-faces-up");
    savedMismatch_ = true;
    memory.remember(second, signatureOf(seen, cardMiddle(second)));
    return waitUntilTurnedBack(first, second);
  }

  int tries() const { return tries_; }
  const Image& lastShot() const { return lastShot_; }

 private:
  bool showsBack(const Image& s, int p) const { return distance(signatureOf(s, cardMiddle(p)), (*backs_)[p]) < kSamePicture; }

  testing::AssertionResult waitUntilTurnedBack(int first, int second) {
    StillWatch watch({cardArea(first), cardArea(second)});
    auto back = game_.waitFor("cards " + std::to_string(first) + " and " + std::to_string(second) + " to turn back",
                              kStep, [&] {
                                return watch.feed(game_.shot()) && showsBack(watch.latest(), first) &&
                                       showsBack(watch.latest(), second);
                              });
    lastShot_ = watch.latest();
    return back;
  }

  // A pair sinks until it is taken off the table; then its places stop changing and show neither card nor face.
  testing::AssertionResult waitUntilGone(int first, int second, PairMemory& memory) {
    const Signature face = signatureOf(game_.shot(), cardMiddle(first));
    StillWatch watch({cardArea(first), cardArea(second)});
    const auto start = std::chrono::steady_clock::now();
    auto gone = game_.waitFor("cards " + std::to_string(first) + " and " + std::to_string(second) + " to sink away",
                              kStep, [&] {
                                const bool still = watch.feed(game_.shot());
                                if (!savedSinking_ && std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) {
                                  game_.save(watch.latest(), "pair-sinking");
                                  savedSinking_ = true;
                                }
                                if (!still) return false;
                                for (int p : {first, second}) {
                                  const Signature now = signatureOf(watch.latest(), cardMiddle(p));
                                  if (distance(now, face) < kSamePicture || showsBack(watch.latest(), p)) return false;
                                }
                                return true;
                              });
    if (gone) {
      memory.remove(first);
      memory.remove(second);
    }
    lastShot_ = watch.latest();
    return gone;
  }

  GameSession& game_;
  std::optional<std::array<Signature, kCards>> backs_;
  Image lastShot_;
  int tries_ = 0;
  bool savedPair_ = false;
  bool savedMismatch_ = false;
  bool savedSinking_ = false;
};

// Plays until the table is empty; every second card turned is one try.
void clearTable(Player& player) {
  PairMemory memory;
  while (memory.anyLeft()) {
    const auto known = memory.knownPair();
    const std::optional<int> pick = known ? std::optional(known->first) : memory.unseen();
    ASSERT_TRUE(pick.has_value()) << "cards remain but none is unseen and no pair is known";
    Signature face;
    ASSERT_TRUE(player.turnFirst(*pick, face));
    memory.remember(*pick, face);
    const std::optional<int> match = memory.knownMatch(face, *pick);
    const std::optional<int> second = match ? match : memory.unseen(*pick);
    ASSERT_TRUE(second.has_value()) << "card " << *pick << " has no partner left on the table";
    ASSERT_TRUE(player.turnSecond(*pick, *second, match.has_value(), memory));
    if (player.tries() > 60) FAIL() << "no end after 60 tries: pairs are not being taken off";
  }
}

TEST(Play, WholeGameAsAPlayer) {
  GameSession game(1024, 768);
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(waitForMainMenu(game));
  const Image menu = game.shot();
  game.save(menu, "main-menu");

  game.click(kStartButton.x, kStartButton.y);
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after start"));
  game.save(player.lastShot(), "fresh-deal");
  const auto startTries = readTries(player.lastShot(), 60);
  ASSERT_TRUE(startTries.has_value()) << "no red status strip at the top right";
  EXPECT_EQ(startTries->tries, 0) << "match score " << startTries->score << ", next best " << startTries->runnerUp;

  clearTable(player);
  if (HasFatalFailure()) return;

  // The last pair gone, the new-game question waits; the strip still counts this game's tries.
  StillWatch watch({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("a still screen with the new-game question", kStep, [&] { return watch.feed(game.shot()); }));
  const Image question = watch.latest();
  game.save(question, "new-game-question");
  const auto endTries = readTries(question, 60);
  ASSERT_TRUE(endTries.has_value()) << "no red status strip at the top right of the new-game question";
  EXPECT_EQ(endTries->tries, player.tries()) << "match score " << endTries->score << ", next best " << endTries->runnerUp;

  game.click(kYesTile.x, kYesTile.y);
  ASSERT_TRUE(player.waitForFreshDeal("after answering yes to a new game"));
  game.save(player.lastShot(), "in-play");

  // Esc asks whether to leave: the same Igen and Nem tiles as the new-game question.
  game.tapKey(XK_Escape);
  StillWatch leaveWatch({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("the leave question", kStep, [&] {
    return leaveWatch.feed(game.shot()) &&
           distance(signatureOf(leaveWatch.latest(), cardMiddle(12)), signatureOf(player.lastShot(), cardMiddle(12))) >=
               kSamePicture;
  }));
  const Image leave = leaveWatch.latest();
  game.save(leave, "leave-question");
  for (Point tile : {kYesTile, kNoTile}) {
    const Box b = boxAround(tile.x, tile.y, 40);
    EXPECT_LT(distance(signatureOf(leave, b), signatureOf(question, b)), kSamePicture)
        << "the tile at (" << tile.x << ", " << tile.y << ") differs between the two questions";
  }
  EXPECT_GE(distance(signatureOf(leave, boxAround(kYesTile.x, kYesTile.y, 40)),
                     signatureOf(leave, boxAround(kNoTile.x, kNoTile.y, 40))),
            kSamePicture)
      << "the yes and no tiles look alike";

  game.tapKey(XK_i);
  StillWatch menuWatch({{0, 0, 1024, 768}});
  ASSERT_TRUE(game.waitFor("the main menu after leaving", kStep, [&] {
    return menuWatch.feed(game.shot()) && distance(signatureOf(menuWatch.latest(), {0, 0, 1024, 768}),
                                                   signatureOf(menu, {0, 0, 1024, 768})) < kSamePicture / 4;
  }));

  game.x().pressKey(XK_k);
  const std::optional<int> status = game.waitExit(Seconds(30));
  game.x().releaseKey(XK_k);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace window_test
