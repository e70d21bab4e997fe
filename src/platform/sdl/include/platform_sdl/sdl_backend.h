// The SDL2 backend: the real window with its OpenGL context, messages, keyboard and clock.
#pragma once

#include <memory>
#include <string>

#include "picture/picture.h"
#include "platform/backend.h"

namespace platform {

// title: the window's title (the program's file name without folder and extension); icon: the window's icon,
// none when empty.
std::unique_ptr<Backend> makeSdlBackend(const std::string& title, picture::Picture icon = {});

// Folder of the running executable, with a trailing separator; empty when unknown.
std::string executableDirectory();

}  // namespace platform
