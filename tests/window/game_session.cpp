// Starting and ending the game under Xvfb, and the waits and shots the tests share.
#include "game_session.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "still_watch.h"

namespace window_test {

namespace {

namespace fs = std::filesystem;

std::string currentTestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return info == nullptr ? "outside-test" : std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

GameSession::GameSession(int screenWidth, int screenHeight, const GameLaunch& launch)
    : xvfb_(std::make_unique<XvfbServer>(screenWidth, screenHeight)),
      x_(std::make_unique<XClient>(xvfb_->display())),
      shotFolder_(std::string(CIMERPAR_BINARY_DIR) + "/window-test-shots/" + currentTestName()) {
  fs::remove_all(shotFolder_);
  fs::create_directories(shotFolder_);
  std::vector<std::string> argv = launch.wrapper;
  argv.push_back(launch.program);
  std::vector<std::string> env = {"DISPLAY=" + xvfb_->display(), "SDL_VIDEODRIVER=x11",
                                  "LIBGL_ALWAYS_SOFTWARE=1"};
  env.insert(env.end(), launch.extraEnv.begin(), launch.extraEnv.end());
  // By default an empty working folder: the game must find its pictures beside the program, not here.
  game_ =
      startChild({.argv = argv,
                  .extraEnv = env,
                  .workingDir = launch.workingDir.empty() ? workFolder_.path().string() : launch.workingDir,
                  .logPath = shotFolder_ + "/game.log",
                  .keepFd = -1});
}

GameSession::~GameSession() {
  killChild(game_);
  // A build with CIMERPAR_GL_CHECKS names every OpenGL error it meets; any one fails the test.
  const std::string out = output();
  if (const auto at = out.find("OpenGL error"); at != std::string::npos) {
    ADD_FAILURE() << "the game met an OpenGL error: " << out.substr(at, out.find('\n', at) - at);
  }
  x_.reset();
  xvfb_.reset();
}

testing::AssertionResult GameSession::waitForWindow() {
  std::optional<Window> found;
  auto shown = waitFor("a viewable window titled cimerpar", Seconds(60), [&] {
    found = x_->findWindow("cimerpar");
    return found.has_value();
  });
  if (!shown) return shown;
  window_ = *found;
  // No window manager here: we hand out focus, and the game learns of it a little later.
  auto focused = waitFor("input focus on the game window", Seconds(10), [&] {
    x_->focus(window_);
    return x_->hasFocus(window_);
  });
  if (!focused) return focused;
  // The game learns of the focus about 200 ms later and shows nothing when it does: a picture that has held
  // still for half a second since the focus came is the sign that it can have.
  Image settled;
  return waitForStill("the window's picture to settle after it took the focus", settled, {},
                      {0, 0, 1024, 768}, std::chrono::milliseconds(500));
}

void GameSession::click(int x, int y) {
  const std::optional<WindowPlace> p = place();
  if (!p) {
    ADD_FAILURE() << "click at (" << x << ", " << y << "): the game window has gone";
    return;
  }
  x_->click(p->x + x, p->y + y);
}

std::string GameSession::save(const Image& image, const std::string& name) {
  const std::string path = shotFolder_ + "/" + name + ".png";
  if (!image.savePng(path)) ADD_FAILURE() << "could not write " << path;
  return path;
}

std::string GameSession::output() const {
  std::ifstream log(shotFolder_ + "/game.log", std::ios::binary);
  std::ostringstream text;
  text << log.rdbuf();
  return text.str();
}

testing::AssertionResult GameSession::waitFor(const std::string& what, Seconds limit,
                                              std::chrono::milliseconds poll,
                                              const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (!running()) {
      return testing::AssertionFailure()
             << "the game ended with status " << *exitStatus_ << " while waiting for " << what
             << "; its output: " << shotFolder_ << "/game.log";
    }
    if (std::chrono::steady_clock::now() - start > limit) {
      const Image last = shot();
      const std::string path =
          last.empty() ? "(window gone, no shot)" : save(last, "gave-up-" + std::to_string(++giveUps_));
      return testing::AssertionFailure()
             << "gave up after " << limit.count() << " s waiting for " << what << "; last screen: " << path;
    }
    std::this_thread::sleep_for(poll);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult GameSession::waitForStill(const std::string& what, Image& out,
                                                   const std::function<bool(const Image&)>& shows, Box region,
                                                   std::chrono::milliseconds quiet) {
  StillWatch watch({region}, quiet);
  auto done =
      waitFor(what, Seconds(60), [&] { return watch.feed(shot()) && (!shows || shows(watch.latest())); });
  out = watch.latest();
  return done;
}

bool GameSession::running() {
  if (!exitStatus_) exitStatus_ = waitChild(game_, std::chrono::milliseconds(0));
  return !exitStatus_.has_value();
}

std::optional<int> GameSession::waitExit(Seconds limit) {
  if (!exitStatus_) exitStatus_ = waitChild(game_, limit);
  return exitStatus_;
}

}  // namespace window_test
