// The table of state words and button names: each state and name has its exact word, and no two share one.
#include "game/state_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

namespace {

TEST(StateWords, EachStateAndButtonHasItsExactWord) {
  const std::pair<std::string_view, std::string_view> words[] = {
      // Turn and face states of a card.
      {wordOf(TurnState::Idle), "semmit"},
      {wordOf(TurnState::Turning), "elfordul"},
      {wordOf(TurnState::Waiting), "varakozik"},
      {wordOf(TurnState::Vanishing), "eltunik"},
      {wordOf(FaceState::Hidden), "rejtve"},
      {wordOf(FaceState::Revealed), "felfedve"},
      // Main menu and settings screen buttons.
      {wordOf(ButtonName::Start), "jatkezdgomb"},
      {wordOf(ButtonName::Settings), "beallitgomb"},
      {wordOf(ButtonName::Exit), "kilepesgomb"},
      {wordOf(ButtonName::Back), "visszagomb"},
      {wordOf(ButtonName::Backdrop), "kepernyohtgomb"},
      {wordOf(ButtonName::CardBack), "laphtgomb"},
      // The two questions' panels and answers.
      {wordOf(ButtonName::NewGamePanel), "ujjatekkerdes"},
      {wordOf(ButtonName::NewGameYes), "ujjatekigengomb"},
      {wordOf(ButtonName::NewGameNo), "ujjateknemgomb"},
      {wordOf(ButtonName::LeavePanel), "kilepeskerdes"},
      {wordOf(ButtonName::LeaveYes), "kilepigengomb"},
      {wordOf(ButtonName::LeaveNo), "kilepnemgomb"},
  };
  std::set<std::string_view> distinct;
  for (const auto& [word, text] : words) {
    EXPECT_EQ(word, text);
    EXPECT_TRUE(distinct.insert(word).second) << word << " names two things";
  }
}

}  // namespace
