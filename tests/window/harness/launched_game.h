// One run of the built game on a desktop of its own: window, focus, input, shots of its picture, waits and
// exit status.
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

#include "harness/desktop.h"
#include "harness/frame_count.h"
#include "harness/image.h"
#include "harness/picture_fit.h"
#include "harness/x_client.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {

using Seconds = std::chrono::seconds;

// How the game is started; the defaults run the built game in a fresh empty working folder.
struct GameLaunch {
  std::string program = CIMERPAR_GAME;
  std::string workingDir;            // empty: a fresh empty folder
  std::vector<std::string> wrapper;  // a program and its options that run the game, such as a tracer
  std::vector<std::string> extraEnv;
  // The probe preloaded into the game counts its frames, which tells stillness from a pause in its drawing.
  // Off where the game is not this machine's own program (under Wine or an emulator) or where the probe's
  // own file writes would be in the way (under a tracer).
  bool countFrames = true;
  // Every wait of the session (for the window, a picture, an exit) lasts this many times its limit: a game
  // under an emulator (the arm64 one under qemu) draws a few frames a second.
  int waitFactor = 1;
};

// The launch of a game built for another machine, run through `emulator` (CMake's
// CMAKE_CROSSCOMPILING_EMULATOR: a program and its options, separated by ";"), with the waits of an emulated
// game.
GameLaunch emulatedLaunch(const std::string& program, const std::string& emulator);

// A key by its symbol, or by its X key code for a key the layout gives no Latin letter.
struct Key {
  static Key symbol(unsigned long keysym) { return {keysym, 0}; }
  static Key code(unsigned keycode) { return {0, keycode}; }
  unsigned long keysym = 0;
  unsigned keycode = 0;  // used when keysym is 0
};

// The game draws a 1024x768 picture fitted into its drawable with black bands around it. Shots and clicks
// here are in that picture's pixels, whatever the drawable's size; windowShot() is the drawable as it is.
class LaunchedGame {
 public:
  // Starts an Xvfb with the given screen, then the game.
  LaunchedGame(int screenWidth, int screenHeight, const GameLaunch& launch = {});
  // Starts the game on `desktop`, which the session then owns.
  explicit LaunchedGame(std::unique_ptr<Desktop> desktop, const GameLaunch& launch = {});
  ~LaunchedGame();
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;

  // Waits for the game's window (or the compositor's output), gives it focus and waits until the game has
  // taken that in.
  testing::AssertionResult waitForWindow();
  // The game's own window, or the output window of a compositor it runs under.
  Window window() const { return window_; }
  XClient& x() { return *x_; }
  pid_t pid() const { return game_; }

  // The window's client area's place on the screen right now.
  std::optional<WindowPlace> place() { return x_->place(window_); }
  // Where the fit puts the picture in the window now.
  std::optional<Box> fit();

  // Input held down until the game shows it took it, then let go: the game samples keys once a frame, and a
  // fixed hold can fall between two slow frames. `shows` is polled every 20 ms. Held keys auto-repeat after
  // about 660 ms; the game reads them as held all along.
  testing::AssertionResult holdKeyUntil(Key key, const std::string& what, const std::function<bool()>& shows,
                                        Seconds limit = Seconds(60));
  void pressKey(Key key);
  void releaseKey(Key key);
  // The left button pressed at (x, y) of the picture, held until `shows` holds.
  testing::AssertionResult clickUntil(int x, int y, const std::string& what,
                                      const std::function<bool()>& shows, Seconds limit = Seconds(60));
  // The left button pressed at (x, y) of the picture and let go 50 ms later; false when the window has gone.
  bool click(int x, int y);
  // The same for callers that click again when nothing shows (a click can be dropped on purpose): the button
  // held until `shows` holds; false, and no shot saved, when `limit` passes first. With `settled`, false as
  // soon as the game has shown that many frames since the press and `settled.after` has passed: by then a
  // click the game took shows, so a dropped one need not wait out `limit`.
  struct Settled {
    std::chrono::milliseconds after;
    long long frames;
  };
  bool clickAndSee(int x, int y, std::chrono::milliseconds limit, const std::function<bool()>& shows,
                   std::optional<Settled> settled = std::nullopt);

  // The picture at 1024x768, or only `part` of it (faster; the rest black); empty once the window is gone.
  Image shot(std::optional<Box> part = std::nullopt);
  // The whole window as the screen shows it, bands included.
  Image windowShot() { return x_->capture(window_); }
  // Succeeds when the fit the shots are read through is `want` (within a pixel) and a window shot shows the
  // picture there (see framingFault); saves the shot as `name` otherwise.
  testing::AssertionResult showsPictureAt(Box want, const std::string& name, bool upDownAlike);

  // Saves a PNG in this test's shot folder; returns its path.
  std::string save(const Image& image, const std::string& name);
  // This test's folder for shots and logs.
  const std::string& shotFolder() const { return shotFolder_; }
  // All the game (and its wrapper, if any) has written to stdout and stderr so far.
  std::string output() const;

  // Keeps in the shot folder what shows why a test gave up: the last screen as `name` (the whole screen when
  // the game has no window), the window tree and the game's, X's and the desktop's logs; says where.
  std::string keepEvidence(const std::string& name);

  // Polls `done` until it holds; on giving up keeps the evidence as "gave-up-N" and names `what`.
  testing::AssertionResult waitFor(const std::string& what, Seconds limit,
                                   const std::function<bool()>& done) {
    return waitFor(what, limit, std::chrono::milliseconds(20), done);
  }
  // The same, looking every `poll`.
  testing::AssertionResult waitFor(const std::string& what, Seconds limit, std::chrono::milliseconds poll,
                                   const std::function<bool()>& done);

  // Waits until `region` of the picture has stayed the same for `quiet` while `shows` (if given) holds for
  // it; gives the last shot in `out`. Everything outside `region` (such as a ticking clock) may change.
  testing::AssertionResult waitForStill(const std::string& what, Image& out,
                                        const std::function<bool(const Image&)>& shows = {},
                                        Box region = kWholePicture,
                                        std::chrono::milliseconds quiet = std::chrono::milliseconds(250));

  // The frames the game has presented so far, where they are counted (see GameLaunch::countFrames).
  std::optional<long long> framesShown() const;
  // The same with the monotonic time of the last.
  std::optional<FrameCount> frameCount() const;

  bool running();
  // The game's exit status if it ends within `limit`.
  std::optional<int> waitExit(Seconds limit);
  // Ends the game at once with SIGKILL, as a crash or the task manager would.
  void killGame();

 private:
  // Where a compositor draws the pointer, it is kept out of the picture.
  void parkPointer();
  // Copies the desktop's logs beside the game's.
  void copyLogs();
  // Moves the pointer to (x, y) of the picture; false when the window has gone.
  bool pointAt(int x, int y);

  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<XClient> x_;
  std::string shotFolder_;
  test_support::TempFolder workFolder_{"cimerpar-window"};
  pid_t game_ = -1;
  int waitFactor_ = 1;
  std::optional<int> exitStatus_;
  Window window_ = 0;
  int giveUps_ = 0;
  bool evidenceKept_ = false;
  // Where the probe in the game counts its frames; empty where they are not counted.
  std::string frameCountFile_;
};

}  // namespace window_test
