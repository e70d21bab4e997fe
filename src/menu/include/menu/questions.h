// The two questions over the game screen (new game? leave?) and their answers.
#pragma once

#include <cstdint>

#include "game/game_state.h"

void buildNewGameQuestion(Game& g);
void buildLeaveQuestion(Game& g);
// I, N, clicks and then the navigation presses on the question on show; aimedAt: focus.screen as the frame
// began.
void answerQuestion(Game& g, std::uint32_t aimedAt);
