// An Xvfb of the test's own: a free display number, a screen of the asked size, stopped at the end.
#pragma once

#include <sys/types.h>

#include <string>

namespace window_test {

class XvfbServer {
 public:
  // Starts Xvfb and waits until it names its display; throws std::runtime_error if it does not.
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace window_test
