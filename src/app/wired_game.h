// One run of the game: the window, the engine and the game state, made in order and torn down in reverse;
// and the line and status that end a run early.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine_gl/gl_features.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "platform_sdl/gl_paths.h"

class WiredGame {
 public:
  // Reads the graphics settings, says what is wrong with them on standard error, and makes everything but the
  // window, which start-up opens. title: the window's title.
  explicit WiredGame(const std::string& title);
  // Unwinding tears down the engine with the renderer's GL objects first, then the platform, which closes the
  // context and then the window.
  ~WiredGame();
  WiredGame(const WiredGame&) = delete;
  WiredGame& operator=(const WiredGame&) = delete;

  Game& game() { return *game_; }

 private:
  std::unique_ptr<engine::Renderer> makeRenderer();

  bool forced_ = false;
  bool namePath_ = false;
  platform::GlRequest opened_;
  std::optional<engine::GlContextFacts> facts_;  // the accepted context's, read once
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Game> game_;
};

// How a run ended: its status, and the line that says why where it did not end as the player asked.
struct RunEnd {
  int status = 0;
  std::string line;       // empty for an ordinary end
  bool onDisplay = true;  // false where there is no display to show the line on
};
// What ended the run, from the exception that carried it out of the game.
RunEnd runEndOf(const std::exception_ptr& error);
