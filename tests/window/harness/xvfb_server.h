// X servers of the test's own: a free display number picked by the server, stopped at the end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace window_test {

class XServer {
 public:
  // Starts `argv` with -displayfd added and waits until it names its display and takes a connection there;
  // tries once more if it does not within 20 s. Throws std::runtime_error, with what the server printed,
  // when neither try does. Its output goes to `logPath` (empty: nowhere), the second try's beside it.
  XServer(std::vector<std::string> argv, const std::string& logPath);
  virtual ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }
  // The output of each try.
  const std::vector<std::string>& logs() const { return logs_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::vector<std::string> logs_;
};

class XvfbServer : public XServer {
 public:
  // A width x height x 24 screen; -noreset, so the server does not reset between our clients and the game's.
  // `options` go on Xvfb's command line too (such as "-extension", "GLX" for a server without GLX). Its
  // output goes to `logPath` (empty: nowhere).
  XvfbServer(int width, int height, const std::vector<std::string>& options = {},
             const std::string& logPath = "");
};

}  // namespace window_test
