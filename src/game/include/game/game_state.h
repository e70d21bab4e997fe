// Every piece of the game's state, with its start value, in one place.
#pragma once

// The shell's start-up and frame loop own this state; it lives below them so that the screens, the board
// and the strip can share it without including the shell.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/animation_steps.h"
#include "game/card.h"
#include "game/focus_state.h"
#include "game/menu_button.h"
#include "game/screen_requests.h"
#include "platform/platform.h"

using engine::Handle;

enum class ScreenState : std::uint8_t { MainMenu, GameScreen, Settings };

struct Game {
  Game(engine::Engine& engineRef, platform::Platform& platformRef)
      : engine(engineRef), platform(platformRef) {}

  engine::Engine& engine;
  platform::Platform& platform;
  // Screen changes and the backdrop, as the shell makes them; set by start-up.
  const ScreenRequests* screens = nullptr;

  ScreenState screenState = ScreenState::MainMenu;
  bool quitRequested = false;

  // The mouse as read at the head of the frame.
  std::int32_t mouseX = 0;
  std::int32_t mouseY = 0;
  std::int32_t mouseWheel = 0;
  std::int32_t mouseButtons = 0;
  std::int32_t prevButtons = 0;
  // The clock as read at the head of the frame, beside the mouse: every time the frame's work goes by.
  double now = 0.0;

  // Camera rig and zoom.
  Handle camera = 0;
  Handle pivot = 0;
  Handle light = 0;
  std::int32_t initialDistance = 0;
  std::int32_t lastWheel = 0;
  std::int32_t wheelDelta = 0;

  // Picture catalogue and the two choices of the settings screen.
  std::array<Handle, 64> faceTextures{};
  std::array<Handle, 4> backTextures{};
  std::array<Handle, 4> backdropTextures{};
  std::uint8_t backIndex = 0;
  std::uint8_t backdropIndex = 0;
  Handle currentBackTexture = 0;
  Handle currentBackdropTexture = 0;
  Handle backdropSprite = 0;
  // The coats of arms' names in Hungarian, by face number, read at start-up; said aloud, never drawn.
  std::array<std::string, 64> armsNames{};
  Handle titleSprite = 0;

  // Both lists always hold one spare element past their count.
  std::vector<MenuButton> buttons;
  std::uint8_t buttonCount = 0;
  std::vector<Card> cards;
  std::uint8_t cardCount = 0;

  // The card animation: its clock, and the steps this frame runs.
  AnimationSteps animation;
  int stepsDue = 0;

  // The board.
  std::uint8_t firstRevealed = kNone;
  std::uint8_t mismatchWait = 0;
  double waitStart = 0.0;
  std::int32_t tries = 0;

  // Status strip.
  std::int32_t elapsedSeconds = 0;
  double lastTick = 0.0;
  platform::ImageHandle stripImage = 0;
  Handle stripSprite = 0;
  Handle stripTexture = 0;

  // The keyboard's focus and its mark.
  FocusState focus;
};
