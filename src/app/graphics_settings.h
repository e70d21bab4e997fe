// The two environment variables that choose the OpenGL path and the swap interval, and what they mean to
// the window and the renderer.
#pragma once

#include <string>
#include <vector>

#include "engine_gl/gl_features.h"
#include "platform_sdl/gl_paths.h"

struct GraphicsSettings {
  platform::GlChoice choice;          // without accept, which the program adds
  bool namePath = false;              // say which path drew, on what: whenever CIMERPAR_GL is set
  std::vector<std::string> warnings;  // one line for each variable set to something it cannot take
};

// CIMERPAR_GL: one of the platform's paths (platform::glPaths) forces that path, auto tries every path as the
// game does unasked; CIMERPAR_SWAP_INTERVAL: -1, 0 or 1. In a browser the page sets CIMERPAR_GL from ?gl=.
GraphicsSettings readGraphicsSettings();

// What the renderer is to make of the context a path gave.
engine::GlTarget glTargetOf(platform::GlPath path, bool forced);
