// The two questions over the game screen (new game? leave?) and their answers.
#include "menu/questions.h"

#include "game/keys.h"
#include "menu/button_list.h"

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
    g.screens->leaveToMainMenu(g);
  } else if (name == kLeaveNo) {
    g.screens->stayInGame(g);
  } else if (name == kNewGameYes) {
    g.screens->newDeal(g);
  }
}

void answerByKey(Game& g, int scancode, const char* leaveAnswer, const char* newGameAnswer) {
  if (!letterKeyHeld(g, scancode)) return;
  const MenuButton* found = findButton(g, {leaveAnswer, newGameAnswer});
  if (found == nullptr) return;
  const std::string name = found->name;  // a copy: answering clears the list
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
