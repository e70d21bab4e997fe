// Starts Xvfb with -displayfd so it picks a free display number itself.
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "child_process.h"

namespace window_test {

XvfbServer::XvfbServer(int width, int height) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -noreset: the server must not reset between our clients and the game's connection.
  pid_ = startChild({.argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                              "-noreset", "-nolisten", "tcp"},
                     .extraEnv = {},
                     .workingDir = "",
                     .logPath = "",
                     .keepFd = fds[1]});
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    killChild(pid_);
    throw std::runtime_error("Xvfb did not report a display within 20 s");
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // SIGTERM first so Xvfb removes its lock file and socket.
  stopChild(pid_, SIGTERM);
}

}  // namespace window_test
