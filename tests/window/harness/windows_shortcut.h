// Reading a Windows shortcut (.lnk): what it starts, in which folder, and with which icon.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace window_test {

// Windows paths, in UTF-8.
struct Shortcut {
  std::string target;
  std::string workingDir;
  std::string iconFile;
  int iconIndex = 0;
};

// Nothing when the file cannot be read or is no shortcut with a local target.
std::optional<Shortcut> readShortcut(const std::filesystem::path& file);

}  // namespace window_test
