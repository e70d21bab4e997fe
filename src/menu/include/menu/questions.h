// The two questions over the game screen (new game? leave?) and their answers.
#pragma once

#include "game/game_state.h"

inline constexpr const char* kNewGamePanel = "ujjatekkerdes";
inline constexpr const char* kNewGameYes = "ujjatekigengomb";
inline constexpr const char* kNewGameNo = "ujjateknemgomb";
inline constexpr const char* kLeavePanel = "kilepeskerdes";
inline constexpr const char* kLeaveYes = "kilepigengomb";
inline constexpr const char* kLeaveNo = "kilepnemgomb";

void buildNewGameQuestion(Game& g);
void buildLeaveQuestion(Game& g);
// I, N and clicks on the question on show.
void answerQuestion(Game& g);
