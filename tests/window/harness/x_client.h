// The test's own X connection: finds the game's window, gives focus, sends XTEST input, takes shots.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>

#include "harness/image.h"

namespace window_test {

struct WindowPlace {
  int x = 0;  // client area's top left, in root coordinates
  int y = 0;
  int width = 0;
  int height = 0;
};

class XClient {
 public:
  // Throws std::runtime_error when the display cannot be opened.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // A viewable window titled `title` anywhere under the root, if one exists now.
  std::optional<Window> findWindow(const std::string& title);
  // Nothing when the window has gone.
  std::optional<WindowPlace> place(Window window);
  Window root() const { return DefaultRootWindow(display_); }
  // Every window under the root, one a line, indented by depth: id, title, map state and place. Read when a
  // wait gave up, to tell a window never made from one not shown.
  std::string windowTree();

  void focus(Window window);
  bool hasFocus(Window window);

  // Pointer and button input through XTEST, in root coordinates.
  void movePointer(int rootX, int rootY);
  // Where the pointer is, in root coordinates.
  std::pair<int, int> pointer();
  // The left button, wherever the pointer is.
  void pressButton();
  void releaseButton();
  // One wheel notch towards the user (X button 5), wherever the pointer is.
  void wheelTowardsUser();
  void pressKey(unsigned long keysym);
  void releaseKey(unsigned long keysym);
  // By X key code, for keys the layout gives no Latin letter.
  void pressKeycode(unsigned code);
  void releaseKeycode(unsigned code);

  // What a window manager sends for the close box.
  void sendDeleteRequest(Window window);
  // A new size forced from outside, as `xdotool windowsize` does.
  void resize(Window window, int width, int height);
  // Asks the window manager to minimise the window, and to bring it back to the front.
  void iconify(Window window);
  void activate(Window window);
  bool isViewable(Window window);
  // A white window of the test's own at `place` on the root, mapped: once it is viewable, a window manager
  // has answered its request.
  Window mapWindow(Box place);
  void destroyWindow(Window window);
  // Changes a property of the root window: an event for whoever watches the root, such as a window manager.
  void touchRoot();
  // True once a window manager has announced itself on the root window.
  bool hasWindowManager();

  // The class part of WM_CLASS, if set.
  std::optional<std::string> windowClass(Window window);
  // Width and height of the first image in _NET_WM_ICON, if there is one.
  std::optional<std::pair<long, long>> firstIconSize(Window window);

  // The window's client area as the screen shows it, read only inside `part` (the rest stays black: reading
  // less is faster); empty if the window has gone.
  Image capture(Window window, std::optional<Box> part = std::nullopt);

 private:
  // A 32-bit client message about `window`, its first value `first` and its second the current time.
  void sendClientMessage(Window window, const char* type, long first, Window to, long mask);
  Display* display_ = nullptr;
};

}  // namespace window_test
