// The one line the program says before it gives up, where the player can see it.
#pragma once

#include <string>

namespace platform {

// Writes `line` to standard error and, unless there is no display to show it on (Windows always has one),
// also in a message box; returns when the player has closed the box. A program started from a desktop's
// menu has nowhere else to say it.
void showFatalMessage(const std::string& line, bool onDisplay = true);

}  // namespace platform
