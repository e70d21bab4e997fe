// The keyboard focus over the cards on the table: where it starts, where the arrows take it, and Enter or
// Space.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// Focus on the top-left card: the table's first item.
void focusFirstCard(Game& g);
// Position in cards of the focused card. When its card has gone or sinks away, the focus first moves to the
// nearest card left on the table; kNone when no card lies on it.
std::uint8_t focusedCard(Game& g);
// The frame's presses for the table, after the click rule: they move the focus, or pick the focused card
// exactly as a click on it would.
void pressCards(Game& g, std::uint32_t aimedAt);
