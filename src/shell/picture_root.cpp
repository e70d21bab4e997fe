// Where the game's picture folders are: the working directory if it holds them, else beside the program.
#include "shell/picture_root.h"

#include <filesystem>
#include <system_error>

#include "platform/utf8_path.h"

namespace {

bool holdsPictureFolders(const std::filesystem::path& folder) {
  std::error_code error;
  for (const char* name : {"cimerek", "hatterek", "vegyeskepek"}) {
    if (!std::filesystem::is_directory(folder / name, error)) return false;
  }
  return true;
}

}  // namespace

std::string findPictureRoot(const std::string& executableDir) {
  if (holdsPictureFolders(".")) return "";
  if (executableDir.empty()) return "";
  const std::filesystem::path programFolder = platform::pathFromUtf8(executableDir);
  // Beside the built program, then where an install puts them.
  for (const auto& candidate :
       {programFolder / "assets", programFolder / ".." / "share" / "cimerpar" / "assets"}) {
    if (holdsPictureFolders(candidate)) return platform::utf8FromPath(candidate.lexically_normal());
  }
  return "";
}
