// The built game where it cannot start: one line naming the cause, then status 1, without hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "child_process.h"
#include "game_session.h"
#include "temp_folder.h"

namespace window_test {
namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's own lines; libraries underneath may add theirs.
std::string ourLines(const std::string& output) {
  std::istringstream lines(output);
  std::string ours;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("cimerpar:")) ours += line + "\n";
  }
  return ours;
}

// With no display SDL starts a driver that shows nothing; the game must say so rather than run unseen.
TEST(StartFailure, NoDisplayIsOneLineAndStatus1) {
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    TempFolder folder("cimerpar-no-display");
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

// Mesa told to offer no more than OpenGL 3.2: the window opens, its 3.3 core context cannot be made.
TEST(StartFailure, NoGl33CoreContextIsOneLineAndStatus1) {
  GameLaunch launch;
  launch.extraEnv = {"MESA_GL_VERSION_OVERRIDE=3.2"};
  GameSession game(1024, 768, launch);
  const std::optional<int> status = game.waitExit(Seconds(30));
  ASSERT_TRUE(status.has_value()) << "still running 30 s later";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(ourLines(game.output()), "cimerpar: the game's window got no OpenGL 3.3 core context\n");
}

}  // namespace
}  // namespace window_test
