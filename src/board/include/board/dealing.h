// Laying out and pairing twenty cards, and taking cards off the table.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// Deals twenty cards onto an empty table; throws std::logic_error if any card is left on it.
void dealCards(Game& g);
// Where the card lies as the player sees the table; none for a card off it.
TablePlace placeOnTable(const Game& g, const Card& card);
void removeCardAt(Game& g, std::uint8_t position);
void removeAllCards(Game& g);
