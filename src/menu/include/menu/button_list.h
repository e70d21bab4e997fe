// The live buttons of the one screen or question on show, and the click rule that picks them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "game/game_state.h"

struct Vec3 {
  float x, y, z;
};

// Only the settings screen's background tile is turned half round, so its picture reads upright.
enum class ButtonTurn { None, HalfYaw };

void addButton(Game& g, ButtonName name, Handle texture, Vec3 position, Vec3 scale,
               ButtonTurn turn = ButtonTurn::None);
void clearButtons(Game& g);

// Loads a button picture with the half turn every button picture gets.
Handle loadButtonPicture(Game& g, const std::string& file);

// The click rule's guard: pointer x from 1 to 1023.
bool pointerPassesGuard(const Game& g);

// Press test, pick and store, for a pointer that passed the guard: a new left press hands the
// picked entity (0 for none) to onPick; prevButtons is stored afterwards.
void pressPickAndStore(Game& g, const std::function<void(Handle picked)>& onPick);

// The whole click rule over the live buttons: the first button hit acts, by its name.
using ButtonAction = std::function<void(ButtonName name, Handle entity)>;
void clickButtons(Game& g, const ButtonAction& act);

// The first live button, in list order, whose name is one of names; null for none.
const MenuButton* findButton(const Game& g, std::initializer_list<ButtonName> names);
