// Start-up, and the game's one frame that every way of running frames calls.
#include "shell/frame_loop.h"

#include "camera_rig.h"
#include "focus_mark.h"
#include "game/picture_size.h"
#include "game_frame.h"
#include "menu/main_menu.h"
#include "menu/settings_screen.h"
#include "screen_focus.h"
#include "shell/animation_clock.h"
#include "shell/arms_names.h"
#include "shell/screen_changes.h"
#include "shell/texture_catalogue.h"

namespace {

// The window the game asks for: 32-bit colour, one page, any refresh rate, full screen with OpenGL.
constexpr int kColourDepth = 32;
constexpr int kScreenPages = 1;
constexpr int kAnyRefreshRate = 0;

// A hidden page's time is nobody's: the cards go on from where they stood, and the seconds count none of
// it. The mismatch wait is the player's one second all the same, so it keeps the clock's own time.
void leaveOutHiddenTime(Game& g, double hidden) {
  g.animation.firstFrame += hidden;
  g.lastTick += hidden;
}

}  // namespace

void startUp(Game& g) {
  g.screens = &shellScreenRequests();
  g.platform.openScreen(kPictureWidth, kPictureHeight, kColourDepth, kScreenPages,
                        platform::kFullScreen | platform::kOpenGL, kAnyRefreshRate);
  g.engine.Graphics3D(kPictureWidth, kPictureHeight, 0, 0, 60);
  g.cards.assign(1, Card{});
  g.buttons.assign(1, MenuButton{});
  g.cardCount = 0;
  g.buttonCount = 0;
  g.platform.seedRandom();
  createCameraRig(g);
  loadTextures(g);
  loadArmsNames(g);
  // Kept on purpose: nothing reads waitStart before a mismatch sets it again.
  g.waitStart = g.platform.clockSeconds();
  createBackdrop(g);
  buildMainMenu(g);
  screenOpened(g, ShownScreen::MainMenu);
}

void stepFrame(Game& g) {
  const platform::MouseReading mouse = g.platform.readMouse();
  g.mouseX = mouse.x;
  g.mouseY = mouse.y;
  g.mouseWheel = mouse.wheel;
  g.mouseButtons = mouse.buttons;
  g.now = g.platform.clockSeconds();
  leaveOutHiddenTime(g, g.platform.takeHiddenSeconds());
  // Every screen takes the steps due; only the game screen runs them, so none pile up in the menus.
  g.stepsDue = takeDueSteps(g.animation, g.now);
  // A state change made by this frame's work takes effect from the next frame.
  switch (g.screenState) {
    case ScreenState::MainMenu:
      mainMenuFrame(g);
      break;
    case ScreenState::Settings:
      settingsFrame(g);
      break;
    case ScreenState::GameScreen:
      gameFrame(g);
      break;
  }
  placeFocusMark(g);
  const bool inGame = g.screenState == ScreenState::GameScreen;
  g.platform.showPlay(
      {inGame, inGame && g.cardCount > 0, inGame && g.buttonCount > 0, g.tries, g.elapsedSeconds});
  g.engine.UpdateWorld(1.0f);
  g.engine.RenderWorld();
}

bool runFrame(Game& g) {
  g.platform.gatherInput();
  stepFrame(g);
  g.platform.presentFrame();
  return !g.quitRequested;
}
