// The two environment variables that choose the OpenGL path and the swap interval, and what they mean to
// the window and the renderer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_sdl/gl_paths.h"

struct GraphicsSettings {
  std::optional<platform::GlPath> forced;  // CIMERPAR_GL's path; none: every path, best first
  std::optional<int> swapInterval;         // none: adaptive vsync, else 1
  bool namePath = false;                   // say which path drew, on what: whenever CIMERPAR_GL is set
  std::vector<std::string> warnings;       // one line for each variable set to something it cannot take
};

// CIMERPAR_GL: one of the platform's paths (platform::glPaths) forces that path, auto tries every path as the
// game does unasked; CIMERPAR_SWAP_INTERVAL: -1, 0 or 1. In a browser the page sets CIMERPAR_GL from ?gl=.
GraphicsSettings readGraphicsSettings();
