// What openScreen answers: the window is open, or why it is not, with a line for the player.
#pragma once

#include <string_view>

namespace platform {

// openScreen's status: 0 when the window is open, else why it is not.
inline constexpr int kScreenOpen = 0;
inline constexpr int kNoDisplay = 1;    // no display to show a window on
inline constexpr int kNoWindow = 2;     // the display refused the window
inline constexpr int kNoGlContext = 3;  // the window got no OpenGL context the game can draw with

// One line for the player saying why the window is not open; empty for kScreenOpen.
std::string_view screenFailureText(int status);

}  // namespace platform
