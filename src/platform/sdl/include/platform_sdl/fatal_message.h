// The one line the program says before it gives up, where the player can see it.
#pragma once

#include <string>

namespace platform {

// Writes `line` to standard error; on Windows, where a GUI program's standard error goes nowhere, also shows
// it in a message box and returns when the player has closed it.
void showFatalMessage(const std::string& line);

}  // namespace platform
