// Reading the registry files of a Wine prefix (system.reg, user.reg), which its server writes as it ends.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace window_test {

// Each key's values by name ("" for the default value); strings in UTF-8 without their escapes, other kinds
// as the file writes them. Key names are relative to the file's root (HKEY_LOCAL_MACHINE for system.reg),
// with single backslashes. Empty when the file cannot be read.
using RegistryKeys = std::map<std::string, std::map<std::string, std::string>>;
RegistryKeys readWineRegistry(const std::filesystem::path& file);

}  // namespace window_test
