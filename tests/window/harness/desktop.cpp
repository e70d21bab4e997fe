// Starting the desktops' servers and finding what the tests need in their logs.
#include "harness/desktop.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "harness/child_process.h"

namespace window_test {

namespace {

constexpr const char* kWaylandSocket = "cimerpar-wayland";

std::string readText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rest of the line after `marker` in the log, once it is there.
std::optional<std::string> afterMarker(const std::string& log, const std::string& marker) {
  const std::string text = readText(log);
  const auto at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const auto end = text.find('\n', at);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(at + marker.size(), end - at - marker.size());
}

}  // namespace

XvfbDesktop::XvfbDesktop(int width, int height, const std::vector<std::string>& options)
    : xvfbLog_((xvfbFolder_.path() / "Xvfb.log").string()), xvfb_(width, height, options, xvfbLog_) {}

std::vector<std::string> XvfbDesktop::gameEnv() const {
  // x11 named: without a display SDL would fall back to a driver that shows nothing.
  return {"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
}

OpenboxDesktop::OpenboxDesktop(int width, int height)
    : XvfbDesktop(width, height), log_((folder_.path() / "openbox.log").string()) {
  openbox_ = startChild({.argv = {"/usr/bin/openbox"},
                         .extraEnv = {"DISPLAY=" + display()},
                         .workingDir = "",
                         .logPath = log_,
                         .keepFd = -1});
  XClient x(display());
  const auto start = std::chrono::steady_clock::now();
  auto waitUntil = [&](const char* what, const std::function<bool()>& done) {
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
        stopChild(openbox_, SIGTERM);
        throw std::runtime_error(std::string("openbox did not ") + what + " within 20 s: " + readText(log_));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  waitUntil("take the screen", [&] { return x.hasWindowManager(); });
  // openbox claims the screen before its event loop runs, and a map request that comes in between can wait
  // unanswered until some other event reaches openbox: the game's window stayed unmapped, and the game
  // waiting for it, for a whole minute. A window of our own that openbox maps, woken by root property
  // changes, shows the loop running before the game starts.
  const Window probe = x.mapProbe();
  waitUntil("map a window", [&] {
    x.touchRoot();
    return x.isViewable(probe);
  });
  x.destroyWindow(probe);
}

std::vector<pid_t> OpenboxDesktop::processes() const {
  std::vector<pid_t> all = XvfbDesktop::processes();
  all.push_back(openbox_);
  return all;
}

OpenboxDesktop::~OpenboxDesktop() { stopChild(openbox_, SIGTERM); }

std::vector<std::string> OpenboxDesktop::logs() const {
  std::vector<std::string> all = XvfbDesktop::logs();
  all.push_back(log_);
  return all;
}

XorgDesktop::XorgDesktop(const std::vector<std::string>& modelines)
    : log_((folder_.path() / "Xorg.log").string()), out_((folder_.path() / "Xorg.out").string()) {
  std::string modes, lines;
  for (const std::string& m : modelines) {
    lines.append("  Modeline ").append(m).append("\n");
    modes.append(" ").append(m, 0, m.find('"', 1) + 1);
  }
  // No input devices of its own (XTEST's are always there) and no console switching: it runs beside
  // everything else on the machine.
  const std::string config = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 28.0-80.0
  VertRefresh 48.0-75.0
)" + lines + R"(EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes)" + modes + R"(
  EndSubSection
EndSection
)";
  const std::string file = (folder_.path() / "xorg.conf").string();
  std::ofstream(file) << config;
  server_ = std::make_unique<XServer>(std::vector<std::string>{"/usr/bin/Xorg", "-config", file, "-logfile",
                                                               log_, "-noreset", "-nolisten", "tcp"},
                                      out_);
}

std::vector<std::string> XorgDesktop::gameEnv() const {
  return {"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
}

WestonDesktop::WestonDesktop(const WestonSetup& setup)
    : setup_(setup),
      xvfbLog_((folder_.path() / "Xvfb.log").string()),
      log_((folder_.path() / "weston.log").string()),
      xvfb_(setup.width * setup.scale + 64, setup.height * setup.scale + 64, {}, xvfbLog_) {
  std::vector<std::string> argv = {"/usr/bin/weston",
                                   "--backend=x11-backend.so",
                                   "--use-pixman",
                                   "--no-config",
                                   "--width=" + std::to_string(setup.width),
                                   "--height=" + std::to_string(setup.height),
                                   "--scale=" + std::to_string(setup.scale),
                                   std::string("--socket=") + kWaylandSocket};
  if (setup.xwayland) argv.push_back("--xwayland");
  weston_ = startChild({.argv = argv,
                        .extraEnv = {"DISPLAY=" + xvfb_.display(),
                                     "XDG_RUNTIME_DIR=" + runtime_.path().string(), "WAYLAND_DISPLAY="},
                        .workingDir = "",
                        .logPath = log_,
                        .keepFd = -1});
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const auto window = afterMarker(log_, ", window id ");
    const auto xserver = afterMarker(log_, "xserver listening on display ");
    if (window && (!setup.xwayland || xserver)) {
      output_ = std::stoul(*window);
      if (xserver) xwaylandDisplay_ = *xserver;
      return;
    }
    if (!waitChild(weston_, std::chrono::milliseconds(0)).has_value() &&
        std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    const std::string log = readText(log_);
    stopChild(weston_, SIGTERM);
    throw std::runtime_error("weston named no output window" +
                             std::string(setup.xwayland ? " and Xwayland display" : "") + ": " + log);
  }
}

WestonDesktop::~WestonDesktop() {
  // weston ends its Xwayland and its helper clients; the group kill catches any left.
  stopChild(weston_, SIGTERM);
}

std::optional<std::pair<int, int>> WestonDesktop::offView() const {
  // The Xvfb is larger than the output window at its top left.
  return std::pair{setup_.width * setup_.scale + 32, setup_.height * setup_.scale + 32};
}

std::vector<std::string> WestonDesktop::gameEnv() const {
  const std::string runtime = "XDG_RUNTIME_DIR=" + runtime_.path().string();
  if (setup_.xwayland)
    return {runtime, "DISPLAY=" + xwaylandDisplay_, "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
  return {runtime, std::string("WAYLAND_DISPLAY=") + kWaylandSocket, "SDL_VIDEODRIVER=wayland", "DISPLAY="};
}

}  // namespace window_test
