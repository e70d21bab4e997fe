// The keyboard focus over the live buttons: where it starts, where the arrows take it, and Enter or Space.
#include "menu/button_focus.h"

#include <vector>

#include "game/announcements.h"
#include "game/focus_moves.h"
#include "game/nav_presses.h"

namespace {

// The questions' panels do nothing, so the focus passes them by.
bool takesFocus(ButtonName name) {
  return name != ButtonName::NewGamePanel && name != ButtonName::LeavePanel;
}

// The buttons that can take the focus, in list order.
std::vector<const MenuButton*> focusableButtons(const Game& g) {
  std::vector<const MenuButton*> found;
  for (std::size_t i = 0; i < g.buttonCount; ++i) {
    if (takesFocus(g.buttons[i].name)) found.push_back(&g.buttons[i]);
  }
  return found;
}

void moveFocus(Game& g, platform::NavKey key) {
  const std::vector<const MenuButton*> buttons = focusableButtons(g);
  const MenuButton* current = focusedButton(g);
  if (current == nullptr) return;
  std::vector<ScreenSpot> spots;
  std::size_t from = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The camera looks down with the world's x to the screen's left and z downwards.
    spots.push_back({-g.engine.EntityX(buttons[i]->entity, 0), g.engine.EntityZ(buttons[i]->entity, 0)});
    if (buttons[i] == current) from = i;
  }
  const std::size_t to = focusStep(spots, from, key);
  if (to == from) return;
  g.focus.button = buttons[to]->entity;
  sayButton(g, buttons[to]->name);
}

}  // namespace

void focusButton(Game& g, ButtonName name) {
  if (const MenuButton* button = findButton(g, {name})) g.focus.button = button->entity;
}

const MenuButton* focusedButton(const Game& g) {
  const std::vector<const MenuButton*> buttons = focusableButtons(g);
  for (const MenuButton* button : buttons) {
    if (button->entity == g.focus.button) return button;
  }
  return buttons.empty() ? nullptr : buttons.front();
}

void pressButtons(Game& g, std::uint32_t aimedAt, const ButtonAction& act) {
  runNavPresses(
      g, aimedAt, [&](platform::NavKey key) { moveFocus(g, key); },
      [&] {
        const MenuButton* button = focusedButton(g);
        if (button == nullptr) return;
        // Copies: the action may clear the list under us.
        const ButtonName name = button->name;
        const Handle entity = button->entity;
        act(name, entity);
      });
}
