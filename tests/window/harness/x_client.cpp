// Xlib and XTEST calls behind XClient.
#include "harness/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace window_test {

namespace {

// Windows can vanish between our calls (the game may end at any time): an X error must not end the test
// program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The window's title: WM_NAME where it is a plain string, else _NET_WM_NAME (SDL's message box sets both
// as UTF-8, which XFetchName does not read).
std::optional<std::string> titleOf(Display* d, Window w) {
  // Xlib allocates the name, so it is copied into a string before XFree.
  char* name = nullptr;
  if (XFetchName(d, w, &name) != 0 && name != nullptr) {
    std::string title(name);
    XFree(name);
    return title;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. An unset property
  // also returns Success, but with no data, hence the second test.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::string title(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return format == 8 ? std::optional<std::string>(title) : std::nullopt;
}

std::optional<Window> search(Display* d, Window w, const std::string& title) {
  // A window without a title gives nothing, which equals no string, not even an empty `title`. A
  // match that is not viewable does not end the search: its children are still looked through.
  if (titleOf(d, w) == title) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable) return w;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // A window that vanished during the walk ends just this branch; the caller goes on with its
  // siblings.
  if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return std::nullopt;
  // The list is copied so that Xlib's memory is freed before the recursion, which may return
  // early. With no children, both pointers are null and the list is empty.
  std::vector<Window> list(children, children + count);
  if (children != nullptr) XFree(children);
  // XQueryTree lists children from the bottom of the stack up, so of two siblings that match, the
  // lower one is found first.
  for (Window child : list) {
    if (auto found = search(d, child, title)) return found;
  }
  return std::nullopt;
}

// A 32-bit property's values (Xlib hands them over as longs), empty when unset.
std::vector<long> windowProperty(Display* d, Window w, Atom property) {
  std::vector<long> values;
  long offset = 0;
  // Reads up to 65536 values a round. A 256x256 icon has 2 + 65536 = 65538 values: the first round
  // leaves 8 bytes in `after`, the second starts at offset 65536 and brings the last two.
  for (;;) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, offset, 1 << 16, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success) {
      return values;
    }
    if (data != nullptr && format == 32) {
      const auto* longs = reinterpret_cast<const long*>(data);
      values.insert(values.end(), longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    // An unset property reports format 0, so the loop ends here with an empty list. The offset
    // counts 32-bit units, which equals `count` just for format 32.
    if (format != 32 || after == 0) return values;
    offset += static_cast<long>(count);
  }
}

void describe(Display* d, Window w, int depth, std::ostringstream& out) {
  XWindowAttributes a;
  if (XGetWindowAttributes(d, w, &a) == 0) return;
  // Unviewable means that the window itself is mapped but one of its ancestors is not.
  const char* state = a.map_state == IsViewable   ? "viewable"
                      : a.map_state == IsUnmapped ? "unmapped"
                                                  : "unviewable";
  // std::hex stays in force on the stream, so std::dec must follow the id or the sizes would come
  // out in hex. The position is relative to the parent, unlike the one place() gives.
  out << std::string(2 * static_cast<std::size_t>(depth), ' ') << "0x" << std::hex << w << std::dec << " \""
      << titleOf(d, w).value_or("") << "\" " << state << " " << a.width << "x" << a.height << " at (" << a.x
      << ", " << a.y << ")\n";
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return;
  std::vector<Window> list(children, children + count);
  if (children != nullptr) XFree(children);
  for (Window child : list) describe(d, child, depth + 1, out);
}

}  // namespace

XClient::XClient(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open X display " + display);
  // Xlib keeps one handler for the whole process: it covers every connection and stays in place
  // after this object is gone.
  XSetErrorHandler(&ignoreXError);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    throw std::runtime_error("no XTEST on " + display);
}

// Closing the connection also makes the server destroy windows that mapWindow() made and nobody
// destroyed.
XClient::~XClient() { XCloseDisplay(display_); }

std::optional<Window> XClient::findWindow(const std::string& title) {
  return search(display_, DefaultRootWindow(display_), title);
}

std::string XClient::windowTree() {
  std::ostringstream out;
  describe(display_, DefaultRootWindow(display_), 0, out);
  return out.str();
}

std::optional<WindowPlace> XClient::place(Window window) {
  XWindowAttributes a;
  if (XGetWindowAttributes(display_, window, &a) == 0) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give x and y relative to the parent, which may be a window manager's frame, so
  // the window's own corner is translated to the root. A client at (4, 20) in a borderless frame
  // at (100, 50) gives (104, 70).
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
    return std::nullopt;
  return WindowPlace{x, y, a.width, a.height};
}

void XClient::focus(Window window) {
  // The server refuses focus to a window that is not viewable, and the handler swallows that
  // error; hasFocus() tells whether the focus moved.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // XSync sends the request and waits until the server has processed it; False keeps the queued
  // events.
  XSync(display_, False);
}

bool XClient::hasFocus(Window window) {
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(display_, &focused, &revert);
  // The match is exact: focus on a child of `window` counts as no focus.
  return focused == window;
}

void XClient::movePointer(int rootX, int rootY) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  XSync(display_, False);
}

std::pair<int, int> XClient::pointer() {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask);
  return {rootX, rootY};
}

void XClient::pressButton() {
  // The button stays down until releaseButton(), so pointer moves in between make a drag.
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

void XClient::releaseButton() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XClient::wheelTowardsUser() {
  // X has no wheel event: a notch is a press and a release of the wheel's button.
  XTestFakeButtonEvent(display_, 5, True, CurrentTime);
  XTestFakeButtonEvent(display_, 5, False, CurrentTime);
  XSync(display_, False);
}

void XClient::pressKey(unsigned long keysym) {
  // The keysym is looked up in the current layout and no modifier is added: "a" and "A" on one key
  // press the same code. A keysym that no key carries gives code 0, which is no key.
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
  XSync(display_, False);
}

void XClient::releaseKey(unsigned long keysym) {
  // Looked up anew, so the layout must not change between press and release, or another key is
  // released.
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
  XSync(display_, False);
}

void XClient::pressKeycode(unsigned code) {
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
}

void XClient::releaseKeycode(unsigned code) {
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void XClient::sendDeleteRequest(Window window) {
  const long deleteWindow = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  // With an empty event mask the server delivers the message to the client that created the
  // window, whatever events it selected.
  sendClientMessage(window, "WM_PROTOCOLS", deleteWindow, window, NoEventMask);
}

void XClient::resize(Window window, int width, int height) {
  // Both sizes must be above zero. A window manager may intercept the request, so the new size
  // need not be in force on return.
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XClient::iconify(Window window) {
  // This is a message to the window manager, which acts in its own time: the window may still be
  // viewable on return.
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

void XClient::activate(Window window) {
  // Source 2, a pager or taskbar: window managers obey it.
  sendClientMessage(window, "_NET_ACTIVE_WINDOW", 2, DefaultRootWindow(display_),
                    SubstructureRedirectMask | SubstructureNotifyMask);
}

void XClient::sendClientMessage(Window window, const char* type, long first, Window to, long mask) {
  // Zeroed first, so the data values not set below go out as 0.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = CurrentTime;
  // `window` is what the message is about and `to` is where it goes: activate() names the game's
  // window but sends to the root, where the mask reaches the window manager.
  XSendEvent(display_, to, False, mask, &e);
  XSync(display_, False);
}

bool XClient::isViewable(Window window) {
  XWindowAttributes a;
  // A window that has gone counts as not viewable, and `a` is read just when the call has filled
  // it.
  return XGetWindowAttributes(display_, window, &a) != 0 && a.map_state == IsViewable;
}

Window XClient::mapWindow(Box place) {
  // Xlib picks the id on this side, so one is returned even if the server refuses the window, as
  // it does for a zero width or height.
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), place.x, place.y,
                                            static_cast<unsigned>(place.w), static_cast<unsigned>(place.h), 0,
                                            0, WhitePixel(display_, DefaultScreen(display_)));
  // Placed where the program asks, as a window manager places a window whose place the user gave.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = place.x;
  hints.y = place.y;
  hints.width = place.w;
  hints.height = place.h;
  // The hints must be set before the map request, since that is when a window manager reads them
  // to place the window.
  XSetWMNormalHints(display_, window, &hints);
  XMapWindow(display_, window);
  XSync(display_, False);
  return window;
}

void XClient::destroyWindow(Window window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

void XClient::touchRoot() {
  // Xlib takes format 32 data as longs, whatever their size, so this must not become an int.
  const long value = 1;
  // Writing the same value again still raises a PropertyNotify event, so repeated calls work.
  XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "CIMERPAR_TEST_WAKE", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
  XSync(display_, False);
}

bool XClient::hasWindowManager() {
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  return !windowProperty(display_, DefaultRootWindow(display_), check).empty();
}

std::optional<std::string> XClient::windowClass(Window window) {
  XClassHint hint{};
  // Xlib allocates both strings, and each is freed on its own after the class is copied.
  if (XGetClassHint(display_, window, &hint) == 0) return std::nullopt;
  std::optional<std::string> name;
  if (hint.res_class != nullptr) name = hint.res_class;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return name;
}

std::optional<std::pair<long, long>> XClient::firstIconSize(Window window) {
  const std::vector<long> icon =
      windowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False));
  // The property holds width, height and then the pixels, image after image, so fewer than two
  // values means no icon.
  if (icon.size() < 2) return std::nullopt;
  return std::pair(icon[0], icon[1]);
}

Image XClient::capture(Window window, std::optional<Box> part) {
  XWindowAttributes a;
  if (XGetWindowAttributes(display_, window, &a) == 0 || a.map_state != IsViewable) return {};
  // Sized to the whole window even when a part is asked for, so a pixel has the same coordinates
  // in the shot as in the window.
  Image out(a.width, a.height);
  const Box want = part.value_or(Box{0, 0, a.width, a.height});
  // The part is cut to the window, as the server refuses a rectangle reaching outside it. In an
  // 800x600 window, {-10, 20, 50, 30} becomes x 0 to 40 and y 20 to 50.
  const int x0 = std::max(want.x, 0), y0 = std::max(want.y, 0);
  const int x1 = std::min(want.x + want.w, a.width), y1 = std::min(want.y + want.h, a.height);
  // A part wholly outside gives a black image of full size, distinct from the empty one for a
  // window that has gone.
  if (x1 <= x0 || y1 <= y0) return out;
  // The window can still vanish after the check above; the result is then null.
  XImage* shot = XGetImage(display_, window, x0, y0, static_cast<unsigned>(x1 - x0),
                           static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
  if (shot == nullptr) return {};
  // Xvfb at depth 24 uses 0xRRGGBB masks.
  const unsigned long redMask = shot->red_mask, greenMask = shot->green_mask, blueMask = shot->blue_mask;
  // The common 32-bit little-endian layout is read directly: XGetPixel is slow for the many shots a game
  // takes.
  const bool packed = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst;
  for (int y = 0; y < y1 - y0; ++y) {
    // Rows may be padded, so the step is bytes_per_line and not four times the width.
    const auto* row =
        reinterpret_cast<const unsigned char*>(shot->data) + static_cast<long>(y) * shot->bytes_per_line;
    for (int x = 0; x < x1 - x0; ++x) {
      // Bytes 0x30, 0x20, 0x10 give 0x102030, which splits into red 16, green 32 and blue 48; the
      // fourth byte is left out.
      const unsigned long p =
          packed ? static_cast<unsigned long>(row[4 * x]) | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16)
                 : XGetPixel(shot, x, y);
      // The fixed shifts fit just the masks named above; another visual would need shifts worked
      // out from its masks.
      out.set(x0 + x, y0 + y,
              {static_cast<int>((p & redMask) >> 16), static_cast<int>((p & greenMask) >> 8),
               static_cast<int>(p & blueMask)});
    }
  }
  // Frees the pixel data too, so `row` must not be used after this.
  XDestroyImage(shot);
  return out;
}

}  // namespace window_test
