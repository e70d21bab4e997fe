// Starts X servers with -displayfd so they pick a free display number themselves.
#include "harness/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "harness/child_process.h"

namespace window_test {

XServer::XServer(std::vector<std::string> argv, const std::string& logPath) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string program = argv.front();
  argv.insert(argv.begin() + 1, {"-displayfd", std::to_string(fds[1])});
  pid_ = startChild({.argv = argv, .extraEnv = {}, .workingDir = "", .logPath = logPath, .keepFd = fds[1]});
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    killChild(pid_);
    // The log's folder may go with the desktop that throws, so its text goes into the message.
    std::ifstream log(logPath, std::ios::binary);
    std::ostringstream text;
    text << log.rdbuf();
    throw std::runtime_error(program + " did not report a display within 20 s; it printed: " + text.str());
  }
  display_ = ":" + number;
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
