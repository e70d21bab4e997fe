// The main menu: title, start, settings and exit, and the K key that ends the program.
#include "menu/main_menu.h"

#include "game/keys.h"
#include "menu/button_focus.h"
#include "menu/button_list.h"

void buildMainMenu(Game& g) {
  engine::Engine& e = g.engine;
  const Handle title = e.LoadTexture("vegyeskepek\\cimfelirat.png", engine::kTextureColour);
  g.titleSprite = e.CreateSprite(0);
  e.EntityTexture(g.titleSprite, title, 0, 0);
  e.PositionEntity(g.titleSprite, 0.0f, -1.0f, -3.0f, 0);
  e.ScaleSprite(g.titleSprite, 2.0f, 0.3f);

  const Vec3 wide{1.0f, 0.1f, 0.5f};
  addButton(g, ButtonName::Start, loadButtonPicture(g, "vegyeskepek\\qvkezdesgomb.png"), {0.0f, -1.0f, -1.5f},
            wide);
  addButton(g, ButtonName::Settings, loadButtonPicture(g, "vegyeskepek\\qvbeallitgomb.png"),
            {0.0f, -1.0f, 0.1f}, wide);
  addButton(g, ButtonName::Exit, loadButtonPicture(g, "vegyeskepek\\qvkilepesgomb.png"), {0.0f, -1.0f, 1.8f},
            wide);
}

void mainMenuFrame(Game& g) {
  const std::uint32_t aimedAt = g.focus.screen;
  // Kept on purpose: the frame goes on after K; the click still counts and the frame is still drawn.
  if (letterKeyHeld(g, platform::kKeyK)) g.quitRequested = true;
  const ButtonAction act = [&](ButtonName name, Handle) {
    if (name == ButtonName::Start) {
      g.screens->startGame(g);
    } else if (name == ButtonName::Settings) {
      g.screens->openSettings(g);
    } else if (name == ButtonName::Exit) {
      g.quitRequested = true;
    }
  };
  clickButtons(g, act);
  pressButtons(g, aimedAt, act);
}
