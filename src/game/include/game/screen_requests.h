// How the screens and the board ask the shell for a screen change or a new backdrop.
#pragma once

struct Game;

// Each request runs at once, inside the caller's frame, exactly where the caller makes it.
struct ScreenRequests {
  void (*startGame)(Game& g);
  void (*openSettings)(Game& g);
  void (*backToMainMenu)(Game& g);
  void (*openNewGameQuestion)(Game& g);
  void (*leaveToMainMenu)(Game& g);
  void (*newDeal)(Game& g);
  void (*stayInGame)(Game& g);
  void (*createBackdrop)(Game& g);
};
