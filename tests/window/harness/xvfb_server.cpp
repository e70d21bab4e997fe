// Starts X servers with -displayfd so they pick a free display number themselves, and tries again once.
#include "harness/xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "harness/child_process.h"
#include "harness/start_retry.h"

namespace window_test {

XServer::XServer(std::vector<std::string> argv, const std::string& logPath) {
  const std::string program = argv.front();
  argv.insert(argv.begin() + 1, {"-displayfd", ""});
  // Two servers starting at once can reach for the same display number, and one of them gives up.
  startWithRetry(program, logPath, logs_, [&](const std::string& log) -> std::optional<std::string> {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "no pipe for -displayfd";
    argv[2] = std::to_string(fds[1]);
    pid_ = startChild({.argv = argv, .extraEnv = {}, .workingDir = "", .logPath = log, .keepFd = fds[1]});
    close(fds[1]);
    // The server names its display once it takes connections there.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    Display* connection = number.empty() ? nullptr : XOpenDisplay((":" + number).c_str());
    if (connection == nullptr) {
      killChild(pid_);
      return number.empty() ? "no display named within 20 s" : "display :" + number + " takes no connection";
    }
    XCloseDisplay(connection);
    display_ = ":" + number;
    return std::nullopt;
  });
}

XServer::~XServer() {
  // SIGTERM first so the server removes its lock file and socket.
  stopChild(pid_, SIGTERM);
}

namespace {

std::vector<std::string> xvfbCommand(int width, int height, const std::vector<std::string>& options) {
  std::vector<std::string> argv{
      "/usr/bin/Xvfb", "-screen",   "0",  std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-noreset",      "-nolisten", "tcp"};
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, const std::vector<std::string>& options,
                       const std::string& logPath)
    : XServer(xvfbCommand(width, height, options), logPath) {}

}  // namespace window_test
