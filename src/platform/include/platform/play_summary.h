// What the game has come to, as the page around the picture shows it beside the game.
#pragma once

namespace platform {

struct PlaySummary {
  bool inGame = false;         // the game screen is shown
  bool cardsOnTable = false;   // a game is under way: leaving now loses it
  bool questionShown = false;  // a question is over the table
  int tries = 0;
  int seconds = 0;
  bool operator==(const PlaySummary&) const = default;
};

}  // namespace platform
