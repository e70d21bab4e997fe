// The two questions over the game screen (new game? leave?) and their answers.
#pragma once

#include "game/game_state.h"

void buildNewGameQuestion(Game& g);
void buildLeaveQuestion(Game& g);
// I, N and clicks on the question on show.
void answerQuestion(Game& g);
