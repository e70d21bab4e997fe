// Where the game runs and how a test sees it: an X server of the test's own, with a window manager or a
// Wayland compositor in between where asked.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The X display the test watches and sends input to.
  virtual const std::string& display() const = 0;
  // The variables that put the game on this desktop.
  virtual std::vector<std::string> gameEnv() const = 0;
  // The window the game's drawable fills, once the game shows there.
  virtual std::optional<Window> findView(XClient& x) const = 0;
  // True when shots include the pointer, drawn by a compositor: it is then parked in a corner after clicks.
  virtual bool drawsPointer() const { return false; }
  // Where the pointer can wait off every view, when the view learns the pointer's place only as it enters
  // and then follows it step by step; empty where every move is read as a place.
  virtual std::optional<std::pair<int, int>> offView() const { return std::nullopt; }
  // Logs worth keeping beside the test's shots.
  virtual std::vector<std::string> logs() const { return {}; }
  // The desktop's own processes, each leading a process group of its own.
  virtual std::vector<pid_t> processes() const { return {}; }
};

// The game straight on an Xvfb, its window found by its title.
class XvfbDesktop : public Desktop {
 public:
  XvfbDesktop(int width, int height, const std::vector<std::string>& options = {});
  const std::string& display() const override { return xvfb_.display(); }
  std::vector<std::string> gameEnv() const override;
  std::optional<Window> findView(XClient& x) const override { return x.findWindow("cimerpar"); }
  std::vector<std::string> logs() const override { return xvfb_.logs(); }
  std::vector<pid_t> processes() const override { return {xvfb_.pid()}; }

 private:
  test_support::TempFolder xvfbFolder_{"cimerpar-xvfb"};
  XvfbServer xvfb_;
};

// openbox managing an Xvfb, so the game can be minimised.
class OpenboxDesktop : public XvfbDesktop {
 public:
  // Returns once openbox has announced itself and maps windows; tries once more if it does not within 20 s,
  // and throws std::runtime_error if neither try does.
  OpenboxDesktop(int width, int height);
  ~OpenboxDesktop() override;
  std::vector<std::string> logs() const override;
  std::vector<pid_t> processes() const override;

 private:
  test_support::TempFolder folder_{"cimerpar-openbox"};
  std::vector<std::string> logs_;
  pid_t openbox_ = -1;
};

// Xorg with the dummy driver: a screen with real display modes, as Xvfb has not. Needs root.
class XorgDesktop : public Desktop {
 public:
  // `modelines` are xorg.conf Modeline values ("name" clock timings...); the first is the mode it starts in.
  explicit XorgDesktop(const std::vector<std::string>& modelines);
  const std::string& display() const override { return server_->display(); }
  std::vector<std::string> gameEnv() const override;
  std::optional<Window> findView(XClient& x) const override { return x.findWindow("cimerpar"); }
  std::vector<std::string> logs() const override;

 private:
  test_support::TempFolder folder_{"cimerpar-xorg"};
  std::string log_;
  std::string out_;
  std::unique_ptr<XServer> server_;
};

struct WestonSetup {
  int width = 1280;  // the output in weston's own units; its window is scale times as large
  int height = 900;
  int scale = 1;
  bool xwayland = false;  // the game as an X client of weston's Xwayland rather than a Wayland client
};

// weston's x11 backend on an Xvfb: its output window shows what Wayland clients draw, and XTEST input into
// it reaches them. X focus on the output window is all the keyboard needs: weston's shell hands it on to the
// game's surface as that appears, with no click. weston draws the pointer into the output itself.
class WestonDesktop : public Desktop {
 public:
  // Returns once weston has named its output window (and its Xwayland display) in its log; tries once more
  // if it does not within 30 s, and throws std::runtime_error if neither try does.
  explicit WestonDesktop(const WestonSetup& setup);
  ~WestonDesktop() override;
  const std::string& display() const override { return xvfb_.display(); }
  std::vector<std::string> gameEnv() const override;
  std::optional<Window> findView(XClient&) const override { return output_; }
  bool drawsPointer() const override { return true; }
  // weston's x11 backend turns X pointer motion into steps from the last place it saw. A step it misses while
  // starting leaves its pointer off the X pointer for good, clamped at the output's edge (seen: the game
  // told of a press at 0, 0 while the X pointer was on the start button). Entering anew sets the place.
  std::optional<std::pair<int, int>> offView() const override;
  std::vector<std::string> logs() const override;

 private:
  // One try at starting weston, logging to `log`: what went wrong, if anything.
  std::optional<std::string> start(const std::string& log);

  WestonSetup setup_;
  test_support::TempFolder runtime_{"cimerpar-xdg-runtime"};  // mkdtemp makes it 0700, as Wayland asks
  test_support::TempFolder folder_{"cimerpar-weston"};
  std::vector<std::string> logs_;
  XvfbServer xvfb_;
  pid_t weston_ = -1;
  Window output_ = 0;
  std::string xwaylandDisplay_;
};

}  // namespace window_test
