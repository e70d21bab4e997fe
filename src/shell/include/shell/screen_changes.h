// Every change from one screen or question to the next, each with its own order of steps.
#pragma once

#include "game/game_state.h"

// What the screens and the board call through Game::screens.
const ScreenRequests& shellScreenRequests();

// Main menu to game: a fresh strip and deal.
void startGame(Game& g);
// Main menu to settings.
void openSettings(Game& g);
// Settings to main menu.
void backToMainMenu(Game& g);
// Over the game screen.
void openLeaveQuestion(Game& g);
void openNewGameQuestion(Game& g);
// Game screen to main menu, from either question.
void leaveToMainMenu(Game& g);
// The new-game question's yes: the same strip, a new deal.
void newDeal(Game& g);
// The leave question's no: the game goes on, or the new-game question when no card is left.
void stayInGame(Game& g);
