// Starting the desktops' servers and finding what the tests need in their logs.
#include "harness/desktop.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "harness/child_process.h"
#include "harness/start_retry.h"

namespace window_test {

namespace {

namespace fs = std::filesystem;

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
    : xvfb_(width, height, options, (xvfbFolder_.path() / "Xvfb.log").string()) {}

std::vector<std::string> XvfbDesktop::gameEnv() const {
  // x11 named: without a display SDL would fall back to a driver that shows nothing.
  return {"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
}

OpenboxDesktop::OpenboxDesktop(int width, int height) : XvfbDesktop(width, height) {
  XClient x(display());
  startWithRetry("openbox", (folder_.path() / "openbox.log").string(), logs_,
                 [&](const std::string& log) -> std::optional<std::string> {
                   openbox_ = startChild({.argv = {"/usr/bin/openbox"},
                                          .extraEnv = {"DISPLAY=" + display()},
                                          .workingDir = "",
                                          .logPath = log,
                                          .keepFd = -1});
                   const auto start = std::chrono::steady_clock::now();
                   auto waitUntil = [&](const std::function<bool()>& done) {
                     while (!done()) {
                       if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) return false;
                       std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     }
                     return true;
                   };
                   std::optional<std::string> failed;
                   if (!waitUntil([&] { return x.hasWindowManager(); })) {
                     failed = "openbox did not take the screen within 20 s";
                   } else {
                     // openbox claims the screen before its event loop runs, and a map request that comes
                     // in between can wait unanswered until some other event reaches openbox: the game's
                     // window stayed unmapped, and the game waiting for it, for a whole minute. A window of
                     // our own that openbox maps, woken by root property changes, shows the loop running
                     // before the game starts.
                     const Window probe = x.mapWindow({0, 0, 1, 1});
                     if (!waitUntil([&] {
                           x.touchRoot();
                           return x.isViewable(probe);
                         }))
                       failed = "openbox did not map a window within 20 s";
                     x.destroyWindow(probe);
                   }
                   if (failed) stopChild(openbox_, SIGTERM);
                   return failed;
                 });
}

std::vector<pid_t> OpenboxDesktop::processes() const {
  std::vector<pid_t> all = XvfbDesktop::processes();
  all.push_back(openbox_);
  return all;
}

OpenboxDesktop::~OpenboxDesktop() { stopChild(openbox_, SIGTERM); }

std::vector<std::string> OpenboxDesktop::logs() const {
  std::vector<std::string> all = XvfbDesktop::logs();
  all.insert(all.end(), logs_.begin(), logs_.end());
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

std::vector<std::string> XorgDesktop::logs() const {
  std::vector<std::string> all = server_->logs();
  all.push_back(log_);
  return all;
}

std::vector<std::string> XorgDesktop::gameEnv() const {
  return {"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
}

WestonDesktop::WestonDesktop(const WestonSetup& setup)
    : setup_(setup),
      xvfb_(setup.width * setup.scale + 64, setup.height * setup.scale + 64, {},
            (folder_.path() / "Xvfb.log").string()) {
  startWithRetry("weston", (folder_.path() / "weston.log").string(), logs_,
                 [this](const std::string& log) { return start(log); });
}

std::optional<std::string> WestonDesktop::start(const std::string& log) {
  // A try that was killed leaves its socket behind, which the next would refuse to take.
  for (const char* stale : {"", ".lock"}) fs::remove(runtime_.path() / (std::string(kWaylandSocket) + stale));
  std::vector<std::string> argv = {"/usr/bin/weston",
                                   "--backend=x11-backend.so",
                                   "--use-pixman",
                                   "--no-config",
                                   "--width=" + std::to_string(setup_.width),
                                   "--height=" + std::to_string(setup_.height),
                                   "--scale=" + std::to_string(setup_.scale),
                                   std::string("--socket=") + kWaylandSocket};
  if (setup_.xwayland) argv.push_back("--xwayland");
  weston_ = startChild({.argv = argv,
                        .extraEnv = {"DISPLAY=" + xvfb_.display(),
                                     "XDG_RUNTIME_DIR=" + runtime_.path().string(), "WAYLAND_DISPLAY="},
                        .workingDir = "",
                        .logPath = log,
                        .keepFd = -1});
  // weston's status says nothing while it runs: its log names the output window once it shows, and the
  // Xwayland display once that listens.
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const auto window = afterMarker(log, ", window id ");
    const auto xserver = afterMarker(log, "xserver listening on display ");
    if (window && (!setup_.xwayland || xserver)) {
      output_ = std::stoul(*window);
      if (xserver) xwaylandDisplay_ = *xserver;
      return std::nullopt;
    }
    const bool ended = waitChild(weston_, std::chrono::milliseconds(0)).has_value();
    if (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    stopChild(weston_, SIGTERM);
    return std::string(ended ? "weston ended" : "30 s passed") + " before it named its output window" +
           (setup_.xwayland ? " and Xwayland display" : "");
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

std::vector<std::string> WestonDesktop::logs() const {
  std::vector<std::string> all = xvfb_.logs();
  all.insert(all.end(), logs_.begin(), logs_.end());
  return all;
}

std::vector<std::string> WestonDesktop::gameEnv() const {
  const std::string runtime = "XDG_RUNTIME_DIR=" + runtime_.path().string();
  if (setup_.xwayland)
    return {runtime, "DISPLAY=" + xwaylandDisplay_, "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="};
  return {runtime, std::string("WAYLAND_DISPLAY=") + kWaylandSocket, "SDL_VIDEODRIVER=wayland", "DISPLAY="};
}

}  // namespace window_test
