// The keyboard focus over the live buttons: where it starts, where the arrows take it, and Enter or Space.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "menu/button_list.h"

// Focus on the live button of that name (a screen's first item).
void focusButton(Game& g, ButtonName name);
// The focused button; the first that can take the focus if the kept one is not live; null with none.
const MenuButton* focusedButton(const Game& g);
// The frame's presses for the buttons on show, after the click rule: they move the focus, or act on the
// focused button exactly as a click on it would.
void pressButtons(Game& g, std::uint32_t aimedAt, const ButtonAction& act);
