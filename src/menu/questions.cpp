// The two questions over the game screen (new game? leave?) and their answers.
#include "menu/questions.h"

#include "board/dealing.h"
#include "menu/button_list.h"
#include "menu/main_menu.h"
#include "shell/keys.h"

namespace {

void buildQuestion(Game& g, const char* panel, const char* panelPicture, const char* yes, const char* no) {
  const Vec3 tile{0.5f, 0.1f, 0.5f};
  addButton(g, panel, loadButtonPicture(g, panelPicture), {0.0f, 0.0f, -1.0f}, {1.0f, 0.1f, 0.5f});
  addButton(g, yes, loadButtonPicture(g, "vegyeskepek\\igengomb.png"), {0.8f, 0.0f, 0.1f}, tile);
  addButton(g, no, loadButtonPicture(g, "vegyeskepek\\nemgomb.png"), {-0.8f, 0.0f, 0.1f}, tile);
}

// Acts on an answer button's name; the panels answer nothing.
void actOnAnswer(Game& g, const std::string& name) {
  if (name == kLeaveYes || name == kNewGameNo) {
    leaveToMainMenu(g);
  } else if (name == kLeaveNo) {
    stayInGame(g);
  } else if (name == kNewGameYes) {
    newDeal(g);
  }
}

void answerByKey(Game& g, int scancode, const char* leaveAnswer, const char* newGameAnswer) {
  if (!letterKeyHeld(g, scancode)) return;
  const int found = findButton(g, {leaveAnswer, newGameAnswer});
  if (found < 0) return;
  const std::string name = g.buttons[found].name;
  actOnAnswer(g, name);
}

}  // namespace

void buildNewGameQuestion(Game& g) {
  buildQuestion(g, kNewGamePanel, "vegyeskepek\\ujjatekgomb.png", kNewGameYes, kNewGameNo);
}

void buildLeaveQuestion(Game& g) {
  buildQuestion(g, kLeavePanel, "vegyeskepek\\qvkilepesgomb.png", kLeaveYes, kLeaveNo);
}

void answerQuestion(Game& g) {
  answerByKey(g, platform::kKeyI, kLeaveYes, kNewGameYes);
  answerByKey(g, platform::kKeyN, kLeaveNo, kNewGameNo);
  clickButtons(g, [&](const std::string& name, Handle) { actOnAnswer(g, name); });
}

void leaveToMainMenu(Game& g) {
  removeAllCards(g);
  clearButtons(g);
  g.tries = 0;
  g.elapsedSeconds = 0;
  g.firstRevealed = kNone;
  g.engine.FreeEntity(g.stripSprite);
  buildMainMenu(g);
  g.screenState = kMainMenu;
}

void newDeal(Game& g) {
  clearButtons(g);
  g.tries = 0;
  g.elapsedSeconds = 0;
  dealCards(g);
}

void stayInGame(Game& g) {
  clearButtons(g);
  if (g.cardCount == 0) buildNewGameQuestion(g);
}
