// Missing or damaged pictures: the checkerboard stand-in shows in their places, and the game still plays.
#include "harness/damaged_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/launched_game.h"
#include "harness/still_watch.h"
#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/placeholder_look.h"
#include "looks/player.h"
#include "looks/screen_layout.h"
#include "looks/status_strip_reader.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

using NamedBoxes = std::vector<std::pair<std::string, Box>>;

const Box kWholeScreen{0, 0, 1024, 768};
// The status strip's band.
const Box kStripBand{0, 0, 1024, 52};

struct Damage {
  std::string name;
  bool withPictures;
  void (*harm)(const fs::path& assets);
  NamedBoxes standIns;  // main-menu parts that must show the checkerboard
  NamedBoxes intact;    // main-menu parts that must not
  bool backsBroken;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

void noHarm(const fs::path&) {}

// Every kind of damage at once, each on other pictures: faces 1..31 (most deals show some), the first
// backdrop and the start button.
void mixedHarm(const fs::path& assets) {
  for (int n = 1; n <= 15; ++n) truncateToHalf(assets / "cimerek" / ("vm" + std::to_string(n) + ".bmp"));
  for (int n = 16; n <= 30; ++n) emptyFile(assets / "cimerek" / ("vm" + std::to_string(n) + ".bmp"));
  claimBmpSize(assets / "cimerek" / "vm31.bmp", 4097, 1);
  writePngClaiming(assets / "vegyeskepek" / "tejut.png", 100000, 100000);
  garbleAfterSignature(assets / "vegyeskepek" / "qvkezdesgomb.png");
}

const NamedBoxes kBackdrop{{"backdrop at the left", kBackdropLeftSide},
                           {"backdrop at the right", kBackdropRightSide}};

NamedBoxes plus(NamedBoxes a, const NamedBoxes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Damage> kDamages{
    {"NoPictureFolders",
     false,
     noHarm,
     plus(kBackdrop, {{"title", kTitleBanner},
                      {"start button", buttonMiddle(kStartButton)},
                      {"settings button", buttonMiddle(kSettingsButton)},
                      {"exit button", buttonMiddle(kExitButton)}}),
     {},
     true},
    {"MixedDamage",
     true,
     mixedHarm,
     plus(kBackdrop, {{"start button", buttonMiddle(kStartButton)}}),
     {{"title", kTitleBanner},
      {"settings button", buttonMiddle(kSettingsButton)},
      {"exit button", buttonMiddle(kExitButton)}},
     false},
};

class DamagedPictures : public testing::TestWithParam<Damage> {};

bool showsAll(const Image& screen, const NamedBoxes& parts) {
  for (const auto& [name, box] : parts) {
    if (!showsPlaceholder(screen, box)) return false;
  }
  return true;
}

// Turns `first` and checks it comes to rest showing a whole coat of arms or the stand-in, never a torn or
// garbled picture; then turns `second` and waits for the try on the strip and for its end: both cards shown
// turned back, or the first seen sinking.
void playTry(LaunchedGame& game, Player& player, int first, int second, int tries) {
  ASSERT_TRUE(player.clickUntilItTurns(first));
  StillWatch watch({cardArea(first)});
  ASSERT_TRUE(game.waitFor(
      "card " + std::to_string(first) + " at rest showing a coat of arms or the stand-in", kStep, [&] {
        return watch.feed(game.shot(cardArea(first)), game.framesShown()) &&
               (showsFace(watch.latest(), first) || showsPlaceholder(watch.latest(), cardMiddle(first)));
      }));
  const Signature face = cardSignature(watch.latest(), first);
  game.save(game.shot(), "card-" + std::to_string(first) + "-face-up");
  ASSERT_TRUE(player.clickUntilItTurns(second));
  ASSERT_TRUE(game.waitFor("the strip to count " + std::to_string(tries) + " tries", kStep, [&] {
    const auto reading = readTries(game.shot(kStripBand), 10);
    return reading && reading->tries == tries;
  }));
  // Ten steps down is clearly sinking; a card turning back shows its face nowhere lower.
  const Box both = unite(unite(cardArea(first), cardArea(second)), boxAround(512, 384, 2));
  ASSERT_TRUE(game.waitFor(
      "cards " + std::to_string(first) + " and " + std::to_string(second) + " turned back or sinking", kStep,
      [&] {
        const Image now = game.shot(both);
        const auto sunk = sunkTop(now, first, face);
        return (player.showsBack(now, first) && player.showsBack(now, second)) ||
               (sunk && *sunk <= kCardTop - 0.1);
      }));
}

TEST_P(DamagedPictures, StandInsShowAndTheGameStillPlays) {
  const Damage& damage = GetParam();
  test_support::TempFolder folder("cimerpar-damaged-pictures");
  const fs::path program = copyGame(folder.path(), damage.withPictures);
  damage.harm(folder.path() / "assets");
  GameLaunch launch;
  launch.program = program.string();
  LaunchedGame game(1024, 768, launch);
  ASSERT_TRUE(game.waitForWindow());

  Image menu;
  ASSERT_TRUE(game.waitForStill(
      "a still main menu with stand-ins for the damaged pictures", menu,
      [&](const Image& s) { return showsAll(s, damage.standIns); }, kWholeScreen,
      std::chrono::milliseconds(500)));
  game.save(menu, "main-menu");
  for (const auto& [name, box] : damage.intact) {
    EXPECT_FALSE(showsPlaceholder(menu, box)) << "the " << name << " shows the stand-in";
  }

  ASSERT_TRUE(startDeals(game));
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after start"));
  const Image deal = game.shot();
  game.save(deal, "deal");
  for (int p = 0; p < kCards; ++p) {
    EXPECT_EQ(showsPlaceholder(deal, cardMiddle(p)), damage.backsBroken) << "the back of card " << p;
  }

  playTry(game, player, 19, 18, 1);
  if (HasFatalFailure()) return;
  playTry(game, player, 17, 16, 2);
  if (HasFatalFailure()) return;
  game.save(game.shot(), "after-two-tries");

  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(game.output(), "") << "the game printed something";
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedPictures, testing::ValuesIn(kDamages),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace window_test
