// The built game where it cannot start or an error escapes it: one line naming the cause, in a box where
// there is a display, then status 1, without hanging.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/launched_game.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's own lines but the one naming its OpenGL path; libraries underneath may add theirs.
std::string ourLines(const std::string& output) {
  std::istringstream lines(output);
  std::string ours;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("cimerpar:") && !line.starts_with("cimerpar: OpenGL path ")) ours += line + "\n";
  }
  return ours;
}

// With no display SDL starts a driver that shows nothing; the game must say so rather than run unseen.
TEST(StartFailure, NoDisplayIsOneLineAndStatus1) {
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    test_support::TempFolder folder("cimerpar-no-display");
    const std::string log = (folder.path() / "game.log").string();
    const pid_t game =
        startChild({.argv = {CIMERPAR_GAME},
                    .extraEnv = {"DISPLAY=", "WAYLAND_DISPLAY=", std::string("SDL_VIDEODRIVER=") + driver},
                    .workingDir = folder.path().string(),
                    .logPath = log,
                    .keepFd = -1});
    const std::optional<int> status = waitChild(game, std::chrono::seconds(30));
    killChild(game);
    ASSERT_TRUE(status.has_value()) << "still running 30 s later, with no window to show";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(ourLines(readText(log)), "cimerpar: there is no display to open the game's window on\n");
  }
}

// Restarted for EGL where GLX gave nothing, SDL may come up on a driver that shows nothing, as when the X
// server refuses the second connection, or not come up at all: either way the game says there is no display
// rather than run unseen, as at the first start.
TEST(StartFailure, AnEglRestartThatShowsNothingOrFailsIsNoDisplay) {
#ifndef CIMERPAR_TEST_HOOKS
  GTEST_SKIP() << "built without CIMERPAR_TEST_HOOKS";
#endif
  const struct {
    const char* driver;
    const char* line;
  } rows[] = {
      {"offscreen",
       "cimerpar: there is no display to open the game's window on: started again for EGL, SDL's video "
       "driver "
       "is offscreen, not x11"},
      // A driver SDL does not have makes SDL_Init itself fail.
      {"no-such-driver",
       "cimerpar: there is no display to open the game's window on: started again for EGL, SDL could not "
       "start: no-such-driver not available"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.driver);
    test_support::TempFolder folder("cimerpar-egl-restart");
    XvfbServer xvfb(1024, 768, {"-extension", "GLX"});
    const std::string log = (folder.path() / "game.log").string();
    const pid_t game =
        startChild({.argv = {CIMERPAR_GAME},
                    .extraEnv = {"DISPLAY=" + xvfb.display(), "SDL_VIDEODRIVER=x11",
                                 "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=1",
                                 std::string("CIMERPAR_TEST_EGL_RESTART_DRIVER=") + row.driver},
                    .workingDir = folder.path().string(),
                    .logPath = log,
                    .keepFd = -1});
    const std::optional<int> status = waitChild(game, std::chrono::seconds(30));
    killChild(game);
    ASSERT_TRUE(status.has_value()) << "still running 30 s later, with no display to show on";
    EXPECT_EQ(*status, 1);
    const std::string said = ourLines(readText(log));
    EXPECT_TRUE(said.starts_with(row.line)) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }
}

struct FailureRow {
  const char* name;
  std::vector<std::string> env;
  const char* line;  // how the game's line starts
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class FailureOnADisplay : public testing::TestWithParam<FailureRow> {};

// Where there is a display, a failure that ends the game shows in a message box as well: a player who
// started the game from a desktop's menu sees no standard error.
TEST_P(FailureOnADisplay, ShowsTheLineInABoxThenEndsWithStatus1) {
  const FailureRow& row = GetParam();
#ifndef CIMERPAR_TEST_HOOKS
  if (std::string(row.name) == "AnEscapedException") GTEST_SKIP() << "built without CIMERPAR_TEST_HOOKS";
#endif
  test_support::TempFolder folder("cimerpar-failure");
  const std::filesystem::path noVendors = folder.path() / "no-egl-vendors";
  std::filesystem::create_directory(noVendors);
  XvfbServer xvfb(1280, 1024, {"-extension", "GLX"});
  std::vector<std::string> env{"DISPLAY=" + xvfb.display(), "SDL_VIDEODRIVER=x11",
                               "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=1"};
  for (std::string entry : row.env) {
    const std::string marker = "NO_VENDORS";
    if (const auto at = entry.find(marker); at != std::string::npos)
      entry.replace(at, marker.size(), noVendors);
    env.push_back(entry);
  }
  const std::string log = (folder.path() / "game.log").string();
  const pid_t game = startChild({.argv = {CIMERPAR_GAME},
                                 .extraEnv = env,
                                 .workingDir = folder.path().string(),
                                 .logPath = log,
                                 .keepFd = -1});

  // The box is titled as the game's window is, and far smaller than the full-screen game.
  XClient x(xvfb.display());
  std::optional<Window> box;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!box && std::chrono::steady_clock::now() < until) {
    if (const std::optional<Window> found = x.findWindow("cimerpar")) {
      const std::optional<WindowPlace> place = x.place(*found);
      if (place && place->width < 1000) box = found;
    }
    if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(box.has_value()) << "no message box appeared; the game said:\n" << readText(log);
  const std::string said = ourLines(readText(log));
  EXPECT_TRUE(said.starts_with(row.line)) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_EQ(waitChild(game, std::chrono::seconds(1)), std::nullopt) << "the game ended before the box closed";

  // Return closes it, as the box's one button is its default.
  std::optional<int> status;
  for (int tries = 0; tries < 10 && !status; ++tries) {
    x.focus(*box);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    x.pressKey(XK_Return);
    x.releaseKey(XK_Return);
    status = waitChild(game, std::chrono::seconds(2));
  }
  killChild(game);
  ASSERT_TRUE(status.has_value()) << "Return did not close the box";
  EXPECT_EQ(*status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FailureOnADisplay,
    testing::Values(
        // No GLX, and EGL finds no driver: SDL fails cleanly on every path.
        FailureRow{
            "NoOpenGlAtAll",
            {"__EGL_VENDOR_LIBRARY_DIRS=NO_VENDORS"},
            "cimerpar: the game's window could not be opened: gl33, gl21, es3, es2: GLX is not supported; "
            "gl33, gl21, es3, es2 through EGL: Could not get EGL display"},
        // Through the tests' hook, once the window is open and the renderer runs.
        FailureRow{"AnEscapedException", {"CIMERPAR_TEST_THROW=a test's error"}, "cimerpar: a test's error"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace window_test
