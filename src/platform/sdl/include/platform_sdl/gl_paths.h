// The kinds of OpenGL context the game's window asks for, best first, and their names for players and tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gl_version/gl_version.h"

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

// The profile a path's context is asked for.
enum class GlProfile : std::uint8_t {
  Any,   // none named: the driver gives a compatibility context of any version it has
  Core,  // the desktop's core profile
  Es,    // OpenGL ES
};

// One path of this platform's table: what the window, the graphics settings and the frame benchmark know
// of it.
struct GlPathEntry {
  GlPath path;
  std::string_view name;  // for CIMERPAR_GL (the page's ?gl= in a browser) and the path line
  gl::Version version;    // the API and version it asks for
  GlProfile profile;
  std::string_view title;  // "OpenGL ES 2.0"
};

// The paths this platform offers, best first: the desktop's gl33, gl21, es3 and es2; a browser's es3
// (WebGL 2) and es2 (WebGL 1).
std::span<const GlPathEntry> glPaths();

// A path's version, empty where this platform has no such path.
gl::Version glVersionOf(GlPath path);
// A path's profile; Any where this platform has no such path.
GlProfile glProfileOf(GlPath path);
std::string_view glPathName(GlPath path);
// The path a name (as glPathName gives it) stands for; none for any other text or a path this platform lacks.
std::optional<GlPath> parseGlPath(std::string_view name);
// Every path's name, best first: "gl33, gl21, es3, es2".
std::string glPathNames();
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
