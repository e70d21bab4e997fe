// The player's clicks and waits; every judgement is made on screenshots.
#include "looks/player.h"

#include <chrono>
#include <thread>
#include <vector>

#include "harness/still_watch.h"

namespace window_test {

namespace {

using Clock = std::chrono::steady_clock;

// Long waits need no quick look: the game needs the processor more than we do.
constexpr std::chrono::milliseconds kSlowPoll(200);

std::string cardName(int p) { return "card " + std::to_string(p); }
std::string pairName(int a, int b) { return "cards " + std::to_string(a) + " and " + std::to_string(b); }

Box cardsRegion() {
  Box all = cardArea(0);
  for (int p = 1; p < kCards; ++p) all = unite(all, cardArea(p));
  return all;
}

}  // namespace

testing::AssertionResult Player::waitForFreshDeal(const std::string& when) {
  std::vector<Box> areas;
  for (int p = 0; p < kCards; ++p) areas.push_back(cardArea(p));
  StillWatch watch(areas);
  std::array<Signature, kCards> backs;
  auto dealt = game_.waitFor("twenty face-down cards " + when, kStep, [&] {
    if (!watch.feed(game_.shot(cardsRegion()), game_.framesShown())) return false;
    for (int p = 0; p < kCards; ++p) {
      if (showsFace(watch.latest(), p)) return false;
      backs[cardSlot(p)] = cardSignature(watch.latest(), p);
      if (distance(backs[cardSlot(p)], backs[0]) >= kSamePicture) return false;
    }
    return true;
  });
  if (!dealt) return dealt;
  for (int p = 0; backs_ && p < kCards; ++p) {
    if (distance(backs[cardSlot(p)], (*backs_)[cardSlot(p)]) >= kSamePicture) {
      return testing::AssertionFailure()
             << cardName(p) << " " << when << " shows another back than at the start";
    }
  }
  backs_ = backs;
  return dealt;
}

testing::AssertionResult Player::clickUntilItTurns(int p) {
  const Point c = cardCentre(p);
  const Box middle = cardMiddle(p);
  const auto start = Clock::now();
  while (Clock::now() - start < kSinking) {
    const Image before = game_.shot(middle);
    bool gone = false;
    // A turn the game took has gone a good way by six frames and 0.3 s after the press (a frame moves the
    // cards up to a quarter second), so a click seen doing nothing by then was dropped: click again sooner.
    const bool turns = game_.clickAndSee(
        c.x, c.y, std::chrono::milliseconds(1500),
        [&] {
          const Image now = game_.shot(middle);
          gone = now.empty();
          return gone || !now.sameIn(before, middle);
        },
        LaunchedGame::Settled{std::chrono::milliseconds(300), 6});
    if (gone) return testing::AssertionFailure() << "the game window went away";
    if (turns) return testing::AssertionSuccess();
    if (!game_.running()) return testing::AssertionFailure() << "the game ended";
  }
  return testing::AssertionFailure() << cardName(p) << " did not start turning in " << kSinking.count()
                                     << " s of clicking it; "
                                     << game_.keepEvidence("gave-up-click-" + std::to_string(p));
}

testing::AssertionResult Player::turnFirst(int p, Signature& face) {
  if (auto clicked = clickUntilItTurns(p); !clicked) return clicked;
  StillWatch watch({cardArea(p)});
  auto up = game_.waitFor(cardName(p) + " to lie face up", kStep, [&] {
    return watch.feed(game_.shot(cardArea(p)), game_.framesShown()) && showsFace(watch.latest(), p);
  });
  if (!up) return up;
  face = cardSignature(watch.latest(), p);
  return checkFace(p, face, watch.latest());
}

testing::AssertionResult Player::checkFace(int p, const Signature& face, const Image& screen) {
  if (deal_ == nullptr) return testing::AssertionSuccess();
  const std::optional<std::string> why = deal_->misread(p, face);
  if (!why) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "misread: " << *why << "; screen: "
                                     << game_.save(screen, "misread-card-" + std::to_string(p));
}

testing::AssertionResult Player::turnSecond(int first, int second, const Signature& firstFace,
                                            bool expectPair, PairMemory& memory) {
  if (auto clicked = clickUntilItTurns(second); !clicked) return clicked;
  ++tries_;
  const std::string which = pairName(first, second);
  // Sinking cards slide towards the middle of the screen.
  const Box region = unite(unite(cardArea(first), cardArea(second)), boxAround(512, 384, 2));
  // The game shows its verdict: a pair starts sinking at once, two different cards stay up for a second and
  // then turn back together. Both are told by what the cards do, not by a pause, which a busy machine can
  // make anywhere (a pair was once judged at rest in the frames before it sank).
  std::optional<double> sunk;
  bool goneUnseen = false;
  std::optional<Signature> secondFace;
  Image seen, faceUp;
  // The second card's face is read while it lies still, as a player remembers it.
  StillWatch secondWatch({cardArea(second)}), bothWatch({cardArea(first), cardArea(second)});
  auto decided = game_.waitFor(which + " to sink or turn back", kStep, [&] {
    seen = game_.shot(region);
    const std::optional<long long> frames = game_.framesShown();
    const bool secondStill = secondWatch.feed(seen, frames);
    const bool bothStill = bothWatch.feed(seen, frames);
    const std::optional<double> top = sunkTop(seen, first, firstFace);
    // The best match of a card at rest is its resting place; ten steps down is clearly sinking.
    if (top && *top <= kCardTop - 0.1) {
      sunk = top;
      return true;
    }
    // A sinking card shows in its place for its first half second or so: a busy machine can hold the shots
    // back that long, and then both places lie still, showing neither a face nor a back.
    if (!top && bothStill && !secondFace && !showsFace(seen, second) && !showsBack(seen, first) &&
        !showsBack(seen, second)) {
      goneUnseen = true;
      return true;
    }
    if (top && secondStill && showsFace(seen, second)) {
      secondFace = cardSignature(seen, second);
      faceUp = seen;
      return false;
    }
    // The first card's face has left its place without sinking: the two turn back.
    return !top && secondFace.has_value();
  });
  if (!decided) return decided;
  if (secondFace) {
    if (auto read = checkFace(second, *secondFace, faceUp); !read) return read;
  }
  if (goneUnseen) {
    ++pairsNotCompared_;
    memory.remove(first);
    memory.remove(second);
    return testing::AssertionSuccess();
  }
  if (!sunk) {
    if (expectPair) {
      return testing::AssertionFailure() << which << " turn back though both were seen alike before; screen: "
                                         << game_.save(faceUp, "fault-expected-pair");
    }
    if (!savedMismatch_) game_.save(faceUp, "two-faces-up");
    savedMismatch_ = true;
    memory.remember(second, *secondFace);
    return waitUntilTurnedBack(first, second);
  }
  // Both sink alike, so the second card must show the same picture at (nearly) the first one's height while
  // its middle still shows through its place. A busy machine may catch the pair mid-slide in one shot, so
  // more shots get a say; it may also hold the shots back until the pair has slid under its neighbours, and
  // then the two cannot be compared.
  Image last = seen;
  double depth = *sunk;
  bool alike = sunkTop(seen, second, firstFace, depth + 0.1, depth - 0.1).has_value();
  const auto looked = Clock::now();
  while (!alike && middleShows(second, depth) && game_.running() && Clock::now() - looked < kStep) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    last = game_.shot(region);
    const auto firstTop = sunkTop(last, first, firstFace, kCardTop, kCardTop - 3.0);
    if (!firstTop) break;
    depth = *firstTop;
    alike = sunkTop(last, second, firstFace, depth + 0.3, depth - 0.3).has_value();
  }
  if (!alike && middleShows(second, depth)) {
    return testing::AssertionFailure()
           << which << " sink though their pictures differ (seen " << kCardTop - depth
           << " below their places); screen: " << game_.save(last, "fault-unlike-pair");
  }
  if (!alike) ++pairsNotCompared_;
  saveOnce(savedPair_, "revealed-pair");
  auto gone = waitUntilSunkAway(first, second, firstFace);
  if (gone) {
    memory.remove(first);
    memory.remove(second);
  }
  return gone;
}

bool Player::showsBack(const Image& s, int p) const {
  return distance(cardSignature(s, p), (*backs_)[cardSlot(p)]) < kSamePicture;
}

testing::AssertionResult Player::waitUntilTurnedBack(int first, int second) {
  const Box both = unite(cardArea(first), cardArea(second));
  StillWatch watch({cardArea(first), cardArea(second)});
  return game_.waitFor(pairName(first, second) + " to turn back", kStep, [&] {
    return watch.feed(game_.shot(both), game_.framesShown()) && showsBack(watch.latest(), first) &&
           showsBack(watch.latest(), second);
  });
}

// The pair sinks towards the middle of the screen and shrinks; its own places end up still, showing neither
// its face nor a back. (It may sink on out of sight under other cards: the next click waits for that.)
testing::AssertionResult Player::waitUntilSunkAway(int first, int second, const Signature& face) {
  const Box both = unite(cardArea(first), cardArea(second));
  StillWatch watch({cardArea(first), cardArea(second)});
  const auto start = Clock::now();
  return game_.waitFor(pairName(first, second) + " to sink away", kSinking, kSlowPoll, [&] {
    const bool still = watch.feed(game_.shot(both), game_.framesShown());
    if (Clock::now() - start > std::chrono::seconds(2)) saveOnce(savedSinking_, "pair-sinking");
    if (!still) return false;
    for (int p : {first, second}) {
      if (distance(cardSignature(watch.latest(), p), face) < kSamePicture || showsBack(watch.latest(), p)) {
        return false;
      }
    }
    return true;
  });
}

void Player::saveOnce(bool& done, const std::string& name) {
  if (!done) game_.save(game_.shot(), name);
  done = true;
}

}  // namespace window_test
