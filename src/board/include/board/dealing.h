// Laying out and pairing twenty cards, and taking cards off the table.
#pragma once

#include <cstdint>

#include "game/game_state.h"

void dealCards(Game& g);
void removeCardAt(Game& g, std::uint8_t position);
void removeAllCards(Game& g);
