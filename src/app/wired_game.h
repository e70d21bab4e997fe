// One run of the game: the window, the engine and the game state, made in order and torn down in reverse;
// and the line and status that end a run early.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/game_state.h"
#include "graphics/path_choice.h"
#include "platform/platform.h"
#include "platform_sdl/program_loop.h"

class WiredGame final : public platform::ProgramRun {
 public:
  // Reads the graphics settings, says what is wrong with them on standard error, makes everything and runs
  // the game's start-up, which opens the window. title: the window's title.
  explicit WiredGame(const std::string& title);
  // Tears down the engine with the renderer's GL objects first, then the platform, which closes the context
  // and then the window.
  ~WiredGame() override;
  WiredGame(const WiredGame&) = delete;
  WiredGame& operator=(const WiredGame&) = delete;

  bool frame() override;

 private:
  std::unique_ptr<engine::Renderer> makeRenderer();

  bool namePath_ = false;
  std::unique_ptr<graphics::PathChoice> paths_;  // judges the window's contexts, so it outlives the window
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Game> game_;
};

// What ended the run, from the exception that carried it out of the game.
platform::RunEnd runEndOf(const std::exception_ptr& error);
