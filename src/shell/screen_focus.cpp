// What follows each screen or question that opens: a new screen for the presses, the focus on its first
// item, and both said aloud.
#include "screen_focus.h"

#include "board/card_focus.h"
#include "board/dealing.h"
#include "menu/button_focus.h"

namespace {

// The starting item of each screen with buttons: in a question, the answer that keeps the player where
// they are.
ButtonName firstItem(ShownScreen screen) {
  switch (screen) {
    case ShownScreen::Settings:
      return ButtonName::Back;
    case ShownScreen::LeaveQuestion:
      return ButtonName::LeaveNo;
    case ShownScreen::NewGameQuestion:
      return ButtonName::NewGameYes;
    default:
      return ButtonName::Start;
  }
}

void sayFocusedCard(Game& g) {
  const std::uint8_t card = focusedCard(g);
  if (card != kNone) sayCard(g, g.focus.card, g.cards[card]);
}

}  // namespace

void screenOpened(Game& g, ShownScreen screen) {
  ++g.focus.screen;
  sayScreen(g, screen);
  if (screen == ShownScreen::Table) {
    focusFirstCard(g);
    sayFocusedCard(g);
    return;
  }
  focusButton(g, firstItem(screen));
  if (const MenuButton* button = focusedButton(g)) sayButton(g, button->name);
}

void tableShownAgain(Game& g) {
  ++g.focus.screen;
  sayScreen(g, ShownScreen::Table);
  sayFocusedCard(g);
}
