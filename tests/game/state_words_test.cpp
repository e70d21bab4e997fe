// The state words and button names the game compares byte for byte, each pinned to its exact text.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "game/card.h"
#include "menu/main_menu.h"
#include "menu/questions.h"
#include "menu/settings_screen.h"

namespace {

TEST(StateWords, EachNamedWordHasItsExactText) {
  const std::pair<std::string_view, std::string_view> words[] = {
      // Turn and face states of a card.
      {kIdle, "semmit"},
      {kTurning, "elfordul"},
      {kWaiting, "varakozik"},
      {kVanishing, "eltunik"},
      {kHidden, "rejtve"},
      {kRevealed, "felfedve"},
      // Main menu and settings screen buttons.
      {kStartButton, "jatkezdgomb"},
      {kSettingsButton, "beallitgomb"},
      {kExitButton, "kilepesgomb"},
      {kBackButton, "visszagomb"},
      {kBackdropButton, "kepernyohtgomb"},
      {kCardBackButton, "laphtgomb"},
      // The two questions' panels and answers.
      {kNewGamePanel, "ujjatekkerdes"},
      {kNewGameYes, "ujjatekigengomb"},
      {kNewGameNo, "ujjateknemgomb"},
      {kLeavePanel, "kilepeskerdes"},
      {kLeaveYes, "kilepigengomb"},
      {kLeaveNo, "kilepnemgomb"},
  };
  for (const auto& [word, text] : words) EXPECT_EQ(word, text);
}

}  // namespace
