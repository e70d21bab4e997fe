// The settings screen: back, and the two tiles that step the screen background and the card back.
#include "menu/settings_screen.h"

#include "game/announcements.h"
#include "game/keys.h"
#include "menu/button_focus.h"
#include "menu/button_list.h"

namespace {

std::uint8_t nextOfFour(std::uint8_t index) { return index >= 3 ? 0 : index + 1; }

}  // namespace

void buildSettingsScreen(Game& g) {
  const Vec3 tile{0.5f, 0.1f, 0.5f};
  addButton(g, ButtonName::Back, loadButtonPicture(g, "vegyeskepek\\visszagomb.png"), {0.0f, -1.0f, -2.2f},
            {1.0f, 0.1f, 0.5f});
  addButton(g, ButtonName::Backdrop, g.currentBackdropTexture, {1.0f, 0.0f, 0.1f}, tile, ButtonTurn::HalfYaw);
  addButton(g, ButtonName::CardBack, g.currentBackTexture, {-1.0f, 0.0f, 0.1f}, tile);
}

void settingsFrame(Game& g) {
  const std::uint32_t aimedAt = g.focus.screen;
  // Kept on purpose: after V the click is tested against the main menu's buttons, which this screen does not
  // answer.
  if (letterKeyHeld(g, platform::kKeyV)) g.screens->backToMainMenu(g);
  const ButtonAction act = [&](ButtonName name, Handle entity) {
    if (name == ButtonName::Back) {
      g.screens->backToMainMenu(g);
    } else if (name == ButtonName::Backdrop) {
      nextBackdrop(g, entity);
    } else if (name == ButtonName::CardBack) {
      nextCardBack(g, entity);
    }
  };
  clickButtons(g, act);
  pressButtons(g, aimedAt, act);
}

void nextBackdrop(Game& g, Handle clickedButton) {
  g.backdropIndex = nextOfFour(g.backdropIndex);
  g.currentBackdropTexture = g.backdropTextures[g.backdropIndex];
  g.engine.EntityTexture(clickedButton, g.currentBackdropTexture, 0, 0);
  g.engine.FreeEntity(g.backdropSprite);
  g.screens->createBackdrop(g);
  sayButton(g, ButtonName::Backdrop);
}

void nextCardBack(Game& g, Handle clickedButton) {
  g.backIndex = nextOfFour(g.backIndex);
  g.currentBackTexture = g.backTextures[g.backIndex];
  g.engine.EntityTexture(clickedButton, g.currentBackTexture, 0, 0);
  sayButton(g, ButtonName::CardBack);
}
