// Start-up and the frame loop that runs until the quit flag is set.
#include "shell/frame_loop.h"

#include "camera_rig.h"
#include "game/picture_size.h"
#include "game_frame.h"
#include "menu/main_menu.h"
#include "menu/settings_screen.h"
#include "shell/screen_changes.h"
#include "shell/texture_catalogue.h"

void startUp(Game& g) {
  g.screens = &shellScreenRequests();
  g.platform.openScreen(kPictureWidth, kPictureHeight, 32, 1, 3, 0);
  g.engine.Graphics3D(kPictureWidth, kPictureHeight, 0, 0, 60);
  g.cards.assign(1, Card{});
  g.buttons.assign(1, MenuButton{});
  g.cardCount = 0;
  g.buttonCount = 0;
  g.platform.seedRandom();
  createCameraRig(g);
  loadTextures(g);
  // Kept on purpose: nothing reads waitStart before a mismatch sets it again.
  g.waitStart = g.platform.clockSeconds();
  createBackdrop(g);
  buildMainMenu(g);
}

void runFrame(Game& g) {
  g.platform.readMouse(g.mouseX, g.mouseY, g.mouseWheel, g.mouseButtons);
  // A state change made by this frame's work takes effect from the next frame.
  switch (g.screenState) {
    case kMainMenu:
      mainMenuFrame(g);
      break;
    case kSettings:
      settingsFrame(g);
      break;
    case kGameScreen:
      gameFrame(g);
      break;
    default:
      break;
  }
  g.engine.UpdateWorld(1.0f);
  g.engine.RenderWorld();
  g.platform.flipFrame();
}

void runGame(Game& g) {
  startUp(g);
  while (g.quitRequested != 1) runFrame(g);
  g.platform.endProgram(0);
}
