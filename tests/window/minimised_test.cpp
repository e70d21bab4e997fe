// A minimised game under a window manager waits for messages instead of drawing flat out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "harness/desktop.h"
#include "harness/game_session.h"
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

TEST(MinimisedGame, TakesUnderAQuarterOfTheProcessorItTakesInFront) {
  // Raised to the top (where allowed), so that in front the game gets the processor it asks for rather
  // than what a busy machine leaves it; minimised it asks for little either way. The X server and openbox
  // too: each frame waits for the server to take it. At -10, with the server left at the machine's own
  // priority, two games and four busy loops beside it held the game in front to half a core.
  GameLaunch launch;
  launch.wrapper = {"/usr/bin/nice", "-n", "-20"};
  auto desktop = std::make_unique<OpenboxDesktop>(1024, 768);
  for (const pid_t group : desktop->processes()) setpriority(PRIO_PGRP, static_cast<id_t>(group), -20);
  GameSession game(std::move(desktop), launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  const auto stretch = Seconds(3);
  const double inFront = processorOver(game.pid(), stretch);

  game.x().iconify(game.window());
  ASSERT_TRUE(game.waitFor("openbox to minimise the game's window", Seconds(10),
                           [&] { return !game.x().isViewable(game.window()); }));
  const double minimised = processorOver(game.pid(), stretch);
  ASSERT_TRUE(game.running());
  EXPECT_LT(minimised * 4, inFront) << "over " << stretch.count() << " s: " << inFront << " s in front, "
                                    << minimised << " s minimised";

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
