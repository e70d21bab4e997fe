// The kinds of OpenGL context the game's window asks for, best first, and their names for players and tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class GlPath : std::uint8_t {
  Gl33Core,  // "gl33": OpenGL 3.3, core profile
  Gl21,      // "gl21": OpenGL 2.1 (a compatibility context of whatever version the driver gives)
  Es30,      // "es3": OpenGL ES 3.0
  Es20,      // "es2": OpenGL ES 2.0
};

// One try: a path, through EGL where the window system's own interface (GLX) gave nothing.
struct GlRequest {
  GlPath path = GlPath::Gl33Core;
  bool throughEgl = false;
};

// The version a path asks for.
struct GlVersion {
  bool es = false;
  int major = 0;
  int minor = 0;
};
GlVersion glVersionOf(GlPath path);

std::string_view glPathName(GlPath path);
// The path a name (as glPathName gives it) stands for; none for any other text.
std::optional<GlPath> parseGlPath(std::string_view name);
// The paths tried, in order: the forced one alone, or all of them, best first.
std::vector<GlPath> glPathsToTry(std::optional<GlPath> forced);
// "gl21", or "gl21 through EGL".
std::string describe(const GlRequest& request);

// How the game's window gets its context.
struct GlChoice {
  std::optional<GlPath> forced;
  // The swap interval to ask for; none: adaptive vsync, else 1, so frames follow the display's refresh.
  std::optional<int> swapInterval;
  // Asked of each context as it is made current: why it cannot draw the game, or empty to take it. The
  // last request it takes is the window's. Empty: every context is taken.
  std::function<std::string(const GlRequest&)> accept;
};

}  // namespace platform
