// The SDL2 backend: the real window with its OpenGL context, messages, keyboard and clock.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "picture/picture.h"
#include "platform/backend.h"
#include "platform_sdl/gl_paths.h"

namespace platform {

// Makes the key table: SDL scancodes by set-1 scancode (0 for none).
using KeyMapSource = std::function<std::array<int, kKeyCount>()>;

// title: the window's title (the program's file name without folder and extension); icon: the window's icon,
// none when empty; gl: how its OpenGL context is chosen; keyMap: where the key table comes from when the
// layout changes, empty for the system's layout (tests script it).
std::unique_ptr<Backend> makeSdlBackend(const std::string& title, picture::Picture icon = {},
                                        GlChoice gl = {}, KeyMapSource keyMap = {});

// Folder of the running executable, with a trailing separator; empty when unknown.
std::string executableDirectory();

}  // namespace platform
