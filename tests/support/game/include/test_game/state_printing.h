// How the tests print the game's states and button names: by their words.
#pragma once

#include <ostream>

#include "game/game_state.h"
#include "game/state_words.h"

inline void PrintTo(TurnState state, std::ostream* os) { *os << wordOf(state); }
inline void PrintTo(FaceState state, std::ostream* os) { *os << wordOf(state); }
inline void PrintTo(ButtonName name, std::ostream* os) { *os << wordOf(name); }
inline void PrintTo(ScreenState state, std::ostream* os) {
  switch (state) {
    case ScreenState::MainMenu:
      *os << "main menu";
      return;
    case ScreenState::GameScreen:
      *os << "game screen";
      return;
    case ScreenState::Settings:
      *os << "settings";
      return;
  }
}
