// One run of the built game under its own Xvfb: window, focus, input, shots, waits and exit status.
#pragma once

#include <gtest/gtest.h>

// After gtest: Xlib defines a None macro that gtest's headers would trip over.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "temp_folder.h"
#include "x_client.h"
#include "xvfb_server.h"

namespace window_test {

using Seconds = std::chrono::seconds;

// How the game is started; the defaults run the built game in a fresh empty working folder.
struct GameLaunch {
  std::string program = CIMERPAR_GAME;
  std::string workingDir;            // empty: a fresh empty folder
  std::vector<std::string> wrapper;  // a program and its options that run the game, such as a tracer
  std::vector<std::string> extraEnv;
};

class GameSession {
 public:
  // Starts Xvfb with the given screen, then the game.
  GameSession(int screenWidth, int screenHeight, const GameLaunch& launch = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Waits for the game's window, gives it focus and waits until the game can have seen that.
  testing::AssertionResult waitForWindow();
  Window window() const { return window_; }
  XClient& x() { return *x_; }

  // The client area's place on the screen right now.
  std::optional<WindowPlace> place() { return x_->place(window_); }

  // Input in client-area pixels.
  void click(int x, int y);
  void tapKey(unsigned long keysym) { x_->tapKey(keysym); }

  // The client area, or only `part` of it (faster; the rest black).
  Image shot(std::optional<Box> part = std::nullopt) { return x_->capture(window_, part); }
  // Saves a PNG in this test's shot folder; returns its path.
  std::string save(const Image& image, const std::string& name);
  // This test's folder for shots and logs.
  const std::string& shotFolder() const { return shotFolder_; }
  // All the game (and its wrapper, if any) has written to stdout and stderr so far.
  std::string output() const;

  // Polls `done` until it holds; on giving up saves the screen as "gave-up-N.png" and names `what`.
  testing::AssertionResult waitFor(const std::string& what, Seconds limit,
                                   const std::function<bool()>& done) {
    return waitFor(what, limit, std::chrono::milliseconds(20), done);
  }
  // The same, looking every `poll`.
  testing::AssertionResult waitFor(const std::string& what, Seconds limit, std::chrono::milliseconds poll,
                                   const std::function<bool()>& done);

  // Waits until `region` of the screen has stayed the same for `quiet` while `shows` (if given) holds for the
  // screen; gives the last shot in `out`. Everything outside `region` (such as a ticking clock) may change.
  testing::AssertionResult waitForStill(const std::string& what, Image& out,
                                        const std::function<bool(const Image&)>& shows = {},
                                        Box region = {0, 0, 1024, 768},
                                        std::chrono::milliseconds quiet = std::chrono::milliseconds(250));

  bool running();
  // The game's exit status if it ends within `limit`.
  std::optional<int> waitExit(Seconds limit);

 private:
  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<XClient> x_;
  std::string shotFolder_;
  TempFolder workFolder_;
  pid_t game_ = -1;
  std::optional<int> exitStatus_;
  Window window_ = 0;
  int giveUps_ = 0;
};

}  // namespace window_test
