// A minimised game under a window manager waits for messages instead of drawing flat out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"

namespace window_test {
namespace {

// User and system processor time of all the process's threads so far, in seconds; -1 if it has gone.
double processorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The name in brackets may hold spaces; fields count from after it, where the state is the third.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time the game takes over a stretch of wall time.
double processorOver(pid_t pid, std::chrono::seconds stretch) {
  const double before = processorSeconds(pid);
  std::this_thread::sleep_for(stretch);
  return processorSeconds(pid) - before;
}

// Judged by the minimised game alone: how much processor a game in front gets depends on what else the
// machine runs, but a minimised one that waits between frames asks for little however busy the machine is.
TEST(MinimisedGame, WaitsBetweenFramesAndTakesLittleOfTheProcessor) {
  // Raised to the top (where allowed), so that a busy machine does not stretch the game's frames; the X
  // server and openbox too, as each frame waits for the server to take it.
  GameLaunch launch;
  launch.wrapper = {"/usr/bin/nice", "-n", "-20"};
  auto desktop = std::make_unique<OpenboxDesktop>(1024, 768);
  for (const pid_t group : desktop->processes()) setpriority(PRIO_PGRP, static_cast<id_t>(group), -20);
  LaunchedGame game(std::move(desktop), launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));

  game.x().iconify(game.window());
  ASSERT_TRUE(game.waitFor("openbox to minimise the game's window", Seconds(10),
                           [&] { return !game.x().isViewable(game.window()); }));
  const auto stretch = Seconds(3);
  const std::optional<long long> framesBefore = game.framesShown();
  const double minimised = processorOver(game.pid(), stretch);
  const std::optional<long long> framesAfter = game.framesShown();
  ASSERT_TRUE(game.running());
  ASSERT_TRUE(framesBefore && framesAfter) << "the game's frames were not counted";
  // Each frame waits up to 50 ms for a message: about 20 a second, a few more where messages end a wait.
  const long long frames = *framesAfter - *framesBefore;
  std::printf("minimised over %lld s: %lld frames, %.2f s of processor\n",
              static_cast<long long>(stretch.count()), frames, minimised);
  EXPECT_LE(frames, 25 * stretch.count()) << "frames drawn minimised over " << stretch.count() << " s";
  // In front it draws flat out on a whole core; minimised, about a sixth of one here.
  EXPECT_LT(minimised, 0.4 * static_cast<double>(stretch.count()))
      << "processor seconds minimised over " << stretch.count() << " s, in " << frames << " frames";

  // Brought back, it draws and answers again.
  game.x().activate(game.window());
  ASSERT_TRUE(game.waitFor("openbox to bring the game's window back", Seconds(10),
                           [&] { return game.x().isViewable(game.window()); }));
  ASSERT_TRUE(waitForMainMenu(game));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace window_test
