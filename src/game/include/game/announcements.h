// Every word the game says aloud to a screen reader, in Hungarian. Said through the platform; nothing in the
// game reads them back.
#pragma once

#include <string>

#include "game/focus_state.h"
#include "game/game_state.h"

enum class ShownScreen : std::uint8_t { MainMenu, Settings, Table, LeaveQuestion, NewGameQuestion };

namespace announce_words {

inline std::string armsName(const Game& g, std::uint8_t face) {
  if (face < g.armsNames.size() && !g.armsNames[face].empty()) return g.armsNames[face];
  return std::to_string(face) + ". címer";
}

inline std::string tries(const Game& g) {
  return "Próbák: " + std::to_string(g.tries) + ", idő: " + std::to_string(g.elapsedSeconds) + " mp";
}

// The screen backgrounds by number, as the settings tile shows them.
inline const char* backdropName(std::uint8_t index) {
  switch (index) {
    case 0:
      return "tejút";
    case 1:
      return "zöld posztó";
    case 2:
      return "faasztal";
    default:
      return "kék selyem";
  }
}

}  // namespace announce_words

inline void sayScreen(Game& g, ShownScreen screen) {
  switch (screen) {
    case ShownScreen::MainMenu:
      g.platform.announce("Főmenü");
      break;
    case ShownScreen::Settings:
      g.platform.announce("Beállítások");
      break;
    case ShownScreen::Table:
      g.platform.announce("Játék");
      break;
    case ShownScreen::LeaveQuestion:
      g.platform.announce("Kilépés");
      break;
    case ShownScreen::NewGameQuestion:
      g.platform.announce("Új játék?");
      break;
  }
}

// A button by what it does; the settings tiles by the picture they show.
inline void sayButton(Game& g, ButtonName name) {
  switch (name) {
    case ButtonName::Start:
      g.platform.announce("Játék kezdése");
      break;
    case ButtonName::Settings:
      g.platform.announce("Beállítások");
      break;
    case ButtonName::Exit:
      g.platform.announce("Kilépés");
      break;
    case ButtonName::Back:
      g.platform.announce("Vissza");
      break;
    case ButtonName::Backdrop:
      g.platform.announce(std::string("Képernyőháttér: ") + announce_words::backdropName(g.backdropIndex));
      break;
    case ButtonName::CardBack:
      g.platform.announce("Kártyahátlap: " + std::to_string(g.backIndex + 1) + ". hátlap");
      break;
    case ButtonName::NewGameYes:
    case ButtonName::LeaveYes:
      g.platform.announce("Igen");
      break;
    case ButtonName::NewGameNo:
    case ButtonName::LeaveNo:
      g.platform.announce("Nem");
      break;
    case ButtonName::NewGamePanel:
    case ButtonName::LeavePanel:
      break;
  }
}

// A card by its row from the top and place from the left, both from 1, and its arms when it is up.
inline void sayCard(Game& g, TablePlace place, const Card& card) {
  std::string words = std::to_string(place.row + 1) + ". sor, " + std::to_string(place.column + 1) + ". lap";
  if (card.faceState == FaceState::Revealed) words += ", " + announce_words::armsName(g, card.pairId);
  g.platform.announce(words);
}

inline void sayTurnedUp(Game& g, const Card& card) {
  g.platform.announce(announce_words::armsName(g, card.pairId));
}

// The second card of a try is up: pair or not, then the count.
inline void sayTryEnded(Game& g, bool pair) {
  g.platform.announce(pair ? "Pár!" : "Nem pár.");
  g.platform.announce(announce_words::tries(g));
}

inline void sayGameEnded(Game& g) { g.platform.announce("Vége a játéknak. " + announce_words::tries(g)); }
