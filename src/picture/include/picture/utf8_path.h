// File-system paths to and from the UTF-8 strings the game keeps them in, alike on every system.
#pragma once

#include <filesystem>
#include <string>

namespace picture {

// A plain std::string would be read in Windows' ANSI code page, which mangles a folder such as "Játékok".
inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace picture
