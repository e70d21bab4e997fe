// The main menu: title, start, settings and exit, and the K key that ends the program.
#include "menu/main_menu.h"

#include "game/keys.h"
#include "menu/button_list.h"

void buildMainMenu(Game& g) {
  engine::Engine& e = g.engine;
  const Handle title = e.LoadTexture("vegyeskepek\\cimfelirat.png", 1);
  g.titleSprite = e.CreateSprite(0);
  e.EntityTexture(g.titleSprite, title, 0, 0);
  e.PositionEntity(g.titleSprite, 0.0f, -1.0f, -3.0f, 0);
  e.ScaleSprite(g.titleSprite, 2.0f, 0.3f);

  const Vec3 wide{1.0f, 0.1f, 0.5f};
  addButton(g, kStartButton, loadButtonPicture(g, "vegyeskepek\\qvkezdesgomb.png"), {0.0f, -1.0f, -1.5f},
            wide);
  addButton(g, kSettingsButton, loadButtonPicture(g, "vegyeskepek\\qvbeallitgomb.png"), {0.0f, -1.0f, 0.1f},
            wide);
  addButton(g, kExitButton, loadButtonPicture(g, "vegyeskepek\\qvkilepesgomb.png"), {0.0f, -1.0f, 1.8f},
            wide);
}

void mainMenuFrame(Game& g) {
  // Kept on purpose: the frame goes on after K; the click still counts and the frame is still drawn.
  if (letterKeyHeld(g, platform::kKeyK)) g.quitRequested = 1;
  clickButtons(g, [&](const std::string& name, Handle) {
    if (name == kStartButton) {
      g.screens->startGame(g);
    } else if (name == kSettingsButton) {
      g.screens->openSettings(g);
    } else if (name == kExitButton) {
      g.quitRequested = 1;
    }
  });
}
