// Every change from one screen or question to the next, each with its own order of steps.
#include "shell/screen_changes.h"

#include "board/dealing.h"
#include "hud/status_strip.h"
#include "menu/button_list.h"
#include "menu/main_menu.h"
#include "menu/questions.h"
#include "menu/settings_screen.h"
#include "screen_focus.h"
#include "shell/texture_catalogue.h"

namespace {

// The steps below are shared; each change keeps its own order around them.

void closeMainMenu(Game& g) {
  g.engine.FreeEntity(g.titleSprite);
  clearButtons(g);
}

// Both callers clear the old buttons first; the state changes only once the menu is built.
void showMainMenu(Game& g) {
  buildMainMenu(g);
  g.screenState = ScreenState::MainMenu;
  screenOpened(g, ShownScreen::MainMenu);
}

void clearCounters(Game& g) {
  g.tries = 0;
  g.elapsedSeconds = 0;
}

// Matched to the fields by position: entries of the same signature would swap without a compile
// error.
constexpr ScreenRequests kRequests{startGame,       openSettings, backToMainMenu, openNewGameQuestion,
                                   leaveToMainMenu, newDeal,      stayInGame,     createBackdrop};

}  // namespace

const ScreenRequests& shellScreenRequests() { return kRequests; }

void startGame(Game& g) {
  closeMainMenu(g);
  g.tries = 0;
  createStatusStrip(g);
  dealCards(g);
  g.screenState = ScreenState::GameScreen;
  screenOpened(g, ShownScreen::Table);
}

void openSettings(Game& g) {
  closeMainMenu(g);
  buildSettingsScreen(g);
  g.screenState = ScreenState::Settings;
  screenOpened(g, ShownScreen::Settings);
}

void backToMainMenu(Game& g) {
  clearButtons(g);
  showMainMenu(g);
}

// screenState stays GameScreen: gameFrame tells an open question by buttonCount, so cards and
// seconds go on behind it.
void openLeaveQuestion(Game& g) {
  buildLeaveQuestion(g);
  screenOpened(g, ShownScreen::LeaveQuestion);
}

void openNewGameQuestion(Game& g) {
  buildNewGameQuestion(g);
  screenOpened(g, ShownScreen::NewGameQuestion);
}

void leaveToMainMenu(Game& g) {
  removeAllCards(g);
  clearButtons(g);
  clearCounters(g);
  // startGame does not reset this, so a card left revealed here would carry over into the next
  // game.
  g.firstRevealed = kNone;
  // startGame creates a new strip, while newDeal goes on with the old one.
  g.engine.FreeEntity(g.stripSprite);
  showMainMenu(g);
}

void newDeal(Game& g) {
  clearButtons(g);
  clearCounters(g);
  dealCards(g);
  screenOpened(g, ShownScreen::Table);
}

void stayInGame(Game& g) {
  clearButtons(g);
  // Cards keep sinking behind the leave question, so the last may have gone before the no; the old
  // buttons are cleared before the next question adds its own.
  if (g.cardCount == 0) {
    openNewGameQuestion(g);
  } else {
    tableShownAgain(g);
  }
}
