// The two questions over the game screen (new game? leave?) and their answers.
#include "menu/questions.h"

#include "game/keys.h"
#include "menu/button_focus.h"
#include "menu/button_list.h"

namespace {

// The list order matters: focusedButton skips the panel and falls back to the first button left,
// so yes, added before no, is the default. World x runs to the screen's left, so yes at 0.8 shows
// left of no at -0.8.
void buildQuestion(Game& g, ButtonName panel, const char* panelPicture, ButtonName yes, ButtonName no) {
  const Vec3 tile{0.5f, 0.1f, 0.5f};
  addButton(g, panel, loadButtonPicture(g, panelPicture), {0.0f, 0.0f, -1.0f}, {1.0f, 0.1f, 0.5f});
  addButton(g, yes, loadButtonPicture(g, "vegyeskepek\\igengomb.png"), {0.8f, 0.0f, 0.1f}, tile);
  addButton(g, no, loadButtonPicture(g, "vegyeskepek\\nemgomb.png"), {-0.8f, 0.0f, 0.1f}, tile);
}

// Acts on an answer button's name; the panels answer nothing.
void actOnAnswer(Game& g, ButtonName name) {
  // Declining a new game ends the same way as agreeing to leave: both go to the main menu.
  if (name == ButtonName::LeaveYes || name == ButtonName::NewGameNo) {
    g.screens->leaveToMainMenu(g);
  } else if (name == ButtonName::LeaveNo) {
    g.screens->stayInGame(g);
  } else if (name == ButtonName::NewGameYes) {
    g.screens->newDeal(g);
  }
}

// Takes one answer from each question because the key doesn't know which is on show; the live
// button list decides, and with neither name live the key does nothing.
void answerByKey(Game& g, int scancode, ButtonName leaveAnswer, ButtonName newGameAnswer) {
  if (!letterKeyHeld(g, scancode)) return;
  const MenuButton* found = findButton(g, {leaveAnswer, newGameAnswer});
  if (found == nullptr) return;
  const ButtonName name = found->name;  // a copy: answering clears the list
  actOnAnswer(g, name);
}

}  // namespace

void buildNewGameQuestion(Game& g) {
  buildQuestion(g, ButtonName::NewGamePanel, "vegyeskepek\\ujjatekgomb.png", ButtonName::NewGameYes,
                ButtonName::NewGameNo);
}

void buildLeaveQuestion(Game& g) {
  buildQuestion(g, ButtonName::LeavePanel, "vegyeskepek\\qvkilepesgomb.png", ButtonName::LeaveYes,
                ButtonName::LeaveNo);
}

void answerQuestion(Game& g, std::uint32_t aimedAt) {
  answerByKey(g, platform::kKeyI, ButtonName::LeaveYes, ButtonName::NewGameYes);
  answerByKey(g, platform::kKeyN, ButtonName::LeaveNo, ButtonName::NewGameNo);
  const ButtonAction act = [&](ButtonName name, Handle) { actOnAnswer(g, name); };
  clickButtons(g, act);
  pressButtons(g, aimedAt, act);
}
