// Starting and ending the game on its desktop, reading its picture through the fit, and the waits the tests
// share.
#include "harness/launched_game.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "harness/child_process.h"
#include "harness/still_watch.h"

namespace window_test {

namespace {

namespace fs = std::filesystem;

std::string currentTestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return info == nullptr ? "outside-test" : std::string(info->test_suite_name()) + "." + info->name();
}

// Later entries replace earlier ones of the same name, so a launch can override the desktop's choices.
std::vector<std::string> merged(std::vector<std::string> env, const std::vector<std::string>& overrides) {
  for (const std::string& entry : overrides) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(entry);
  }
  return env;
}

std::string boxText(Box b) {
  return std::to_string(b.w) + "x" + std::to_string(b.h) + " at (" + std::to_string(b.x) + ", " +
         std::to_string(b.y) + ")";
}

}  // namespace

GameLaunch emulatedLaunch(const std::string& program, const std::string& emulator) {
  GameLaunch launch;
  launch.program = program;
  std::stringstream words(emulator);
  for (std::string word; std::getline(words, word, ';');) {
    if (!word.empty()) launch.wrapper.push_back(word);
  }
  // A bare name, as CMake takes it, is looked up on the PATH: the game is started with execve.
  if (!launch.wrapper.empty() && launch.wrapper.front().find('/') == std::string::npos) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      const fs::path candidate = fs::path(folder) / launch.wrapper.front();
      if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
        launch.wrapper.front() = candidate.string();
        break;
      }
    }
  }
  // The main menu's first frame took 3.4 to 6 s under qemu on 2 cores, which draws a few frames a second.
  launch.waitFactor = 5;
  launch.countFrames = false;
  return launch;
}

LaunchedGame::LaunchedGame(int screenWidth, int screenHeight, const GameLaunch& launch)
    : LaunchedGame(std::make_unique<XvfbDesktop>(screenWidth, screenHeight), launch) {}

LaunchedGame::LaunchedGame(std::unique_ptr<Desktop> desktop, const GameLaunch& launch)
    : desktop_(std::move(desktop)),
      x_(std::make_unique<XClient>(desktop_->display())),
      shotFolder_(std::string(CIMERPAR_BINARY_DIR) + "/window-test-shots/" + currentTestName()),
      waitFactor_(launch.waitFactor) {
  // Emptied once per test: a test may run several sessions, each adding its shots.
  static std::string emptied;
  if (emptied != shotFolder_) fs::remove_all(shotFolder_);
  emptied = shotFolder_;
  fs::create_directories(shotFolder_);
  std::vector<std::string> argv = launch.wrapper;
  argv.push_back(launch.program);
  std::vector<std::string> counting;
  if (launch.countFrames) {
    frameCountFile_ = shotFolder_ + "/frames";
    counting = {"LD_PRELOAD=" CIMERPAR_SWAP_PROBE, "CIMERPAR_FRAME_COUNT_FILE=" + frameCountFile_};
    // An earlier session's count would read as frames of this game.
    fs::remove(frameCountFile_);
  }
  const std::vector<std::string> env =
      merged(merged(desktop_->gameEnv(), merged({"LIBGL_ALWAYS_SOFTWARE=1"}, counting)), launch.extraEnv);
  // By default an empty working folder: the game must find its pictures beside the program, not here.
  game_ =
      startChild({.argv = argv,
                  .extraEnv = env,
                  .workingDir = launch.workingDir.empty() ? workFolder_.path().string() : launch.workingDir,
                  .logPath = shotFolder_ + "/game.log",
                  .keepFd = -1});
}

LaunchedGame::~LaunchedGame() {
  // A failure the session did not see itself (a check on a shot, a game that would not end) keeps the same.
  if (testing::Test::HasFailure() && !evidenceKept_) {
    std::cout << "The failed test's " << keepEvidence("last-screen") << std::endl;
  }
  killChild(game_);
  // A build with CIMERPAR_GL_CHECKS names every OpenGL error it meets; any one fails the test.
  const std::string out = output();
  if (const auto at = out.find("OpenGL error"); at != std::string::npos) {
    ADD_FAILURE() << "the game met an OpenGL error: " << out.substr(at, out.find('\n', at) - at);
  }
  x_.reset();
  // Again now that the game has gone: the logs are complete.
  copyLogs();
  desktop_.reset();
}

void LaunchedGame::copyLogs() {
  for (const std::string& log : desktop_->logs()) {
    std::error_code ignored;
    fs::copy_file(log, shotFolder_ + "/" + fs::path(log).filename().string(),
                  fs::copy_options::overwrite_existing, ignored);
  }
}

std::string LaunchedGame::keepEvidence(const std::string& name) {
  evidenceKept_ = true;
  Image last = window_ == 0 ? Image() : windowShot();
  std::string what = "last screen: ";
  if (last.empty()) {
    last = x_->capture(x_->root());
    what = "no game window; last whole screen: ";
  }
  const std::string shot = last.empty() ? "(no shot)" : save(last, name);
  std::ofstream(shotFolder_ + "/" + name + "-windows.txt") << x_->windowTree();
  copyLogs();
  const auto [px, py] = x_->pointer();
  return what + shot + " (pointer at " + std::to_string(px) + ", " + std::to_string(py) +
         "); the game's, X's and the desktop's logs and the window tree are in " + shotFolder_;
}

testing::AssertionResult LaunchedGame::waitForWindow() {
  std::optional<Window> found;
  auto shown = waitFor("a viewable window showing the game", Seconds(60), [&] {
    found = desktop_->findView(*x_);
    return found.has_value() && x_->isViewable(*found);
  });
  if (!shown) return shown;
  window_ = *found;
  parkPointer();
  // Nobody else hands out focus here (a compositor passes its own on to the game).
  auto focused = waitFor("input focus on the game's window", Seconds(10), [&] {
    x_->focus(window_);
    return x_->hasFocus(window_);
  });
  if (!focused) return focused;
  // X hands the game the focus before any input sent from now on, and SDL passes it on as it reads it (it
  // holds a focus back only within 400 ms of a display mode change, which the game never makes), so a press
  // from now on counts. Two frames drawn since, where they are counted, show that the game runs and has
  // read its messages; elsewhere (Wine, an emulator) a picture held still for half a second is the sign.
  if (frameCountFile_.empty()) {
    Image settled;
    return waitForStill("the window's picture to settle after it took the focus", settled, {}, kWholePicture,
                        std::chrono::milliseconds(500));
  }
  const long long focusedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
  std::optional<long long> firstAfter;
  return waitFor("the game to draw after it took the focus", Seconds(60), [&] {
    const std::optional<FrameCount> now = frameCount();
    if (!now || now->nanoseconds < focusedAt) return false;
    if (!firstAfter) firstAfter = now->frames;
    return now->frames > *firstAfter;
  });
}

std::optional<long long> LaunchedGame::framesShown() const {
  const std::optional<FrameCount> count = frameCount();
  if (!count) return std::nullopt;
  return count->frames;
}

std::optional<FrameCount> LaunchedGame::frameCount() const {
  if (frameCountFile_.empty()) return std::nullopt;
  return readFrameCount(frameCountFile_);
}

std::optional<Box> LaunchedGame::fit() {
  const std::optional<WindowPlace> p = place();
  if (!p) return std::nullopt;
  return fittedPicture(p->width, p->height);
}

void LaunchedGame::pressKey(Key key) {
  if (key.keysym != 0) {
    x_->pressKey(key.keysym);
  } else {
    x_->pressKeycode(key.keycode);
  }
}

void LaunchedGame::releaseKey(Key key) {
  if (key.keysym != 0) {
    x_->releaseKey(key.keysym);
  } else {
    x_->releaseKeycode(key.keycode);
  }
}

testing::AssertionResult LaunchedGame::holdKeyUntil(Key key, const std::string& what,
                                                    const std::function<bool()>& shows, Seconds limit) {
  pressKey(key);
  auto seen = waitFor(what, limit, shows);
  releaseKey(key);
  return seen;
}

bool LaunchedGame::pointAt(int x, int y) {
  const std::optional<WindowPlace> p = place();
  if (!p) return false;
  const Point at = toDrawable(fittedPicture(p->width, p->height), {x, y});
  if (const auto off = desktop_->offView()) x_->movePointer(off->first, off->second);
  x_->movePointer(p->x + at.x, p->y + at.y);
  return true;
}

// The move and the press reach the game as messages in their order, so no pause is needed between them.
testing::AssertionResult LaunchedGame::clickUntil(int x, int y, const std::string& what,
                                                  const std::function<bool()>& shows, Seconds limit) {
  if (!pointAt(x, y)) {
    return testing::AssertionFailure() << "click at (" << x << ", " << y << "): the game window has gone";
  }
  x_->pressButton();
  auto seen = waitFor(what, limit, shows);
  x_->releaseButton();
  parkPointer();
  return seen;
}

bool LaunchedGame::click(int x, int y) {
  if (!pointAt(x, y)) return false;
  // As brisk as a player's click: under weston a press let go at once, as the pointer comes back into its
  // output, never reached the game.
  x_->pressButton();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  x_->releaseButton();
  parkPointer();
  return true;
}

bool LaunchedGame::clickAndSee(int x, int y, std::chrono::milliseconds limit,
                               const std::function<bool()>& shows, std::optional<Settled> settled) {
  limit *= waitFactor_;
  if (!pointAt(x, y)) return false;
  x_->pressButton();
  const auto start = std::chrono::steady_clock::now();
  const std::optional<long long> framesAtPress = framesShown();
  // Frames are counted before the shot is taken, so the shot holds at least the frames counted.
  const auto hasSettled = [&] {
    if (!settled || !framesAtPress ||
        std::chrono::steady_clock::now() - start < settled->after * waitFactor_) {
      return false;
    }
    const std::optional<long long> frames = framesShown();
    return frames && *frames - *framesAtPress >= settled->frames;
  };
  bool seen = shows();
  while (!seen && running() && std::chrono::steady_clock::now() - start < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool giveUp = hasSettled();
    seen = shows();
    if (giveUp) break;
  }
  x_->releaseButton();
  parkPointer();
  return seen;
}

void LaunchedGame::parkPointer() {
  if (!desktop_->drawsPointer()) return;
  // The bottom right pixel: only the arrow's tip shows, in a band (test outputs are wider than 4:3).
  if (const std::optional<WindowPlace> p = place())
    x_->movePointer(p->x + p->width - 1, p->y + p->height - 1);
}

Image LaunchedGame::shot(std::optional<Box> part) {
  const std::optional<Box> f = fit();
  if (!f) return {};
  const Box want = part.value_or(kWholePicture);
  const Image drawable = x_->capture(window_, drawableBoxOf(*f, want));
  if (drawable.empty()) return {};
  return toPicture(drawable, *f, want);
}

testing::AssertionResult LaunchedGame::showsPictureAt(Box want, const std::string& name, bool upDownAlike) {
  const Image whole = windowShot();
  const std::optional<Box> f = fit();
  if (whole.empty() || !f) return testing::AssertionFailure() << "the game's window has gone";
  const std::string wanted = "wanted the picture " + boxText(want) + " in the " +
                             std::to_string(whole.width()) + "x" + std::to_string(whole.height()) + " window";
  if (!nearlySame(*f, want)) {
    return testing::AssertionFailure() << wanted << ", but the fit gives " << boxText(*f);
  }
  if (const auto fault = framingFault(whole, want, upDownAlike)) {
    return testing::AssertionFailure() << wanted << "; " << *fault << "; shot: " << save(whole, name);
  }
  return testing::AssertionSuccess();
}

std::string LaunchedGame::save(const Image& image, const std::string& name) {
  const std::string path = shotFolder_ + "/" + name + ".png";
  if (!image.savePng(path)) ADD_FAILURE() << "could not write " << path;
  return path;
}

std::string LaunchedGame::output() const {
  std::ifstream log(shotFolder_ + "/game.log", std::ios::binary);
  std::ostringstream text;
  text << log.rdbuf();
  return text.str();
}

testing::AssertionResult LaunchedGame::waitFor(const std::string& what, Seconds limit,
                                               std::chrono::milliseconds poll,
                                               const std::function<bool()>& done) {
  limit *= waitFactor_;
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (!running()) {
      return testing::AssertionFailure()
             << "the game ended with status " << *exitStatus_ << " while waiting for " << what << "; "
             << keepEvidence("gave-up-" + std::to_string(++giveUps_));
    }
    if (std::chrono::steady_clock::now() - start > limit) {
      return testing::AssertionFailure() << "gave up after " << limit.count() << " s waiting for " << what
                                         << "; " << keepEvidence("gave-up-" + std::to_string(++giveUps_));
    }
    std::this_thread::sleep_for(poll);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult LaunchedGame::waitForStill(const std::string& what, Image& out,
                                                    const std::function<bool(const Image&)>& shows,
                                                    Box region, std::chrono::milliseconds quiet) {
  StillWatch watch({region}, quiet);
  auto done = waitFor(what, Seconds(60),
                      [&] { return watch.feed(shot(), framesShown()) && (!shows || shows(watch.latest())); });
  out = watch.latest();
  return done;
}

bool LaunchedGame::running() {
  if (!exitStatus_) exitStatus_ = waitChild(game_, std::chrono::milliseconds(0));
  return !exitStatus_.has_value();
}

std::optional<int> LaunchedGame::waitExit(Seconds limit) {
  if (!exitStatus_) exitStatus_ = waitChild(game_, limit * waitFactor_);
  return exitStatus_;
}

void LaunchedGame::killGame() {
  if (running()) kill(-game_, SIGKILL);
  waitExit(Seconds(10));
}

}  // namespace window_test
