// Where the game's picture folders are: the working directory if it holds them, else beside the program, else
// where the package puts them.
#include "shell/picture_root.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "picture/utf8_path.h"

namespace {

// The build's one list of them, which the install rules and the package check use too.
constexpr std::array<std::string_view, std::size({CIMERPAR_PICTURE_FOLDERS})> kPictureFolders{
    CIMERPAR_PICTURE_FOLDERS};

bool holdsPictureFolders(const std::filesystem::path& folder) {
  std::error_code error;
  for (const std::string_view name : kPictureFolders) {
    if (!std::filesystem::is_directory(folder / name, error)) return false;
  }
  return true;
}

}  // namespace

std::span<const std::string_view> pictureFolders() { return kPictureFolders; }

std::string findPictureRoot(const std::string& executableDir) {
  if (holdsPictureFolders(".")) return "";
  if (executableDir.empty()) return "";
  const std::filesystem::path programFolder = picture::pathFromUtf8(executableDir);
  // Beside the built program; then, from /usr/games/cimerpar (or any unpacked copy),
  // /usr/share/games/cimerpar.
  for (const auto& candidate :
       {programFolder / "assets", programFolder / ".." / "share" / "games" / "cimerpar"}) {
    if (holdsPictureFolders(candidate)) return picture::utf8FromPath(candidate.lexically_normal());
  }
  return "";
}
