// The Windows installer under Wine: a silent install into Program Files with a Start-menu entry and an
// uninstall entry, the installed game played from that entry, and a silent uninstall that leaves only the
// player's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/windows_shortcut.h"
#include "harness/wine_registry.h"
#include "looks/wine_game.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// scripts/windows.sh --test names the installer here, with WINEPREFIX set to a fresh prefix of its own.
const char* windowsInstaller() { return std::getenv("CIMERPAR_WINDOWS_INSTALLER"); }

const std::string kName = "Címerpárosító";
const std::string kFolder = "C:\\Program Files\\" + kName;
const std::string kGame = kFolder + "\\cimerpar.exe";
const std::string kUninstaller = kFolder + "\\Uninstall.exe";
const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\cimerpar";

fs::path prefix() { return std::getenv("WINEPREFIX"); }

// A Windows path on drive C as the prefix's own path for it.
fs::path onDriveC(const std::string& windowsPath) {
  if (!windowsPath.starts_with("C:\\")) return {};
  std::string rest = windowsPath.substr(3);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return prefix() / "drive_c" / rest;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `root`, relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// The Start menu's programs folder for all users, and each user's own.
std::vector<fs::path> startMenus() {
  const fs::path driveC = prefix() / "drive_c";
  std::vector<fs::path> menus = {driveC / "ProgramData/Microsoft/Windows/Start Menu/Programs"};
  std::error_code error;
  for (const auto& user : fs::directory_iterator(driveC / "users", error)) {
    menus.push_back(user.path() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs");
  }
  return menus;
}

// Keys of the machine's and the users' registry whose names mention the game.
std::vector<std::string> gameKeys() {
  std::vector<std::string> found;
  for (const char* file : {"system.reg", "user.reg"}) {
    for (const auto& [key, values] : readWineRegistry(prefix() / file)) {
      std::string lower = key;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (lower.find("cimerpar") != std::string::npos) found.push_back(std::string(file) + ": " + key);
    }
  }
  return found;
}

// A Windows program run to its end under Wine with no display, as a silent install needs none. The silent
// uninstaller hands over to a copy of itself in the temporary folder and returns at once: Wine's server ends
// after the last program of the prefix, and writes the registry files as it ends.
ToolRun runToTheEnd(const std::vector<std::string>& windowsCommand) {
  std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", "/usr/bin/wine"};
  argv.insert(argv.end(), windowsCommand.begin(), windowsCommand.end());
  ToolRun run = runTool(argv, wineEnv(), std::chrono::seconds(120));
  EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
  return run;
}

class WindowsInstaller : public WindowsBuild {
 protected:
  void SetUp() override {
    WindowsBuild::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (windowsInstaller() == nullptr)
      GTEST_SKIP() << "no installer given: scripts/windows.sh --test runs this";
    ASSERT_FALSE(fs::exists(onDriveC(kFolder))) << "the Wine prefix is not fresh: the game is in it already";
  }
};

// The installed tree against the zip's: the same files with the same bytes, and the uninstaller. Gives the
// files the installer put there.
std::set<std::string> expectInstalledAsTheZip() {
  const fs::path folder = onDriveC(kFolder);
  const fs::path unpacked = fs::path(windowsGame()).parent_path();
  std::set<std::string> installed = filesUnder(folder);
  EXPECT_TRUE(installed.count("Uninstall.exe")) << "no uninstaller in " << folder;
  std::set<std::string> fromZip = installed;
  fromZip.erase("Uninstall.exe");
  EXPECT_EQ(fromZip, filesUnder(unpacked)) << "the installed files are not the zip's";
  EXPECT_TRUE(fromZip.count("assets/cimerek/vm0.bmp") && fromZip.count("cimerpar.exe"));
  for (const std::string& file : fromZip) {
    EXPECT_TRUE(bytesOf(folder / file) == bytesOf(unpacked / file)) << file << " differs from the zip's";
  }
  EXPECT_FALSE(fs::exists(prefix() / "drive_c/Program Files (x86)" / kName))
      << "installed as a 32-bit program";
  return installed;
}

// The one Start-menu entry, for all users or for this one: it starts the installed game in its folder and
// shows the program's own icon, the game's.
std::optional<Shortcut> expectStartMenuEntry() {
  std::vector<fs::path> entries;
  for (const fs::path& menu : startMenus()) {
    if (fs::exists(menu / kName / (kName + ".lnk"))) entries.push_back(menu / kName / (kName + ".lnk"));
  }
  if (entries.size() != 1) {
    ADD_FAILURE() << entries.size() << " Start-menu entries named " << kName;
    return std::nullopt;
  }
  const std::optional<Shortcut> shortcut = readShortcut(entries[0]);
  if (!shortcut) {
    ADD_FAILURE() << entries[0] << " is no shortcut to a program on a local drive";
    return std::nullopt;
  }
  EXPECT_EQ(shortcut->target, kGame);
  EXPECT_EQ(shortcut->workingDir, kFolder);
  EXPECT_EQ(shortcut->iconFile, kGame);
  EXPECT_EQ(shortcut->iconIndex, 0);
  // The program's only icon holds the game's 256-pixel icon as it is.
  const std::string icon = bytesOf(fs::path(CIMERPAR_SOURCE_DIR) / "assets" / "cimerpar.png");
  EXPECT_NE(bytesOf(onDriveC(kGame)).find(icon), std::string::npos)
      << "the program carries no icon of the game";
  return shortcut;
}

// Apps & features lists the game from the 64-bit registry view, with its name, version, publisher and icon.
void expectUninstallEntry() {
  RegistryKeys machine = readWineRegistry(prefix() / "system.reg");
  ASSERT_TRUE(machine.count(kUninstallKey)) << "no uninstall entry in the 64-bit registry view";
  std::map<std::string, std::string>& entry = machine[kUninstallKey];
  EXPECT_EQ(entry["DisplayName"], kName);
  EXPECT_EQ(entry["DisplayVersion"], CIMERPAR_VERSION);
  EXPECT_EQ(entry["Publisher"], "Cimerpar developers");
  EXPECT_EQ(entry["DisplayIcon"], kGame);
  EXPECT_EQ(entry["UninstallString"], "\"" + kUninstaller + "\"");
}

TEST_F(WindowsInstaller, InstallsSilentlyPlaysFromTheStartMenuAndUninstallsLeavingThePlayersFiles) {
  const ToolRun install = runToTheEnd({windowsInstaller(), "/S"});
  ASSERT_EQ(install.status, 0) << "the silent install failed:\n" << install.output;
  const std::set<std::string> installed = expectInstalledAsTheZip();
  const std::optional<Shortcut> shortcut = expectStartMenuEntry();
  expectUninstallEntry();

  // Started as the entry starts it.
  if (shortcut) {
    GameLaunch launch = underWine(onDriveC(shortcut->target).string(), "windows");
    launch.workingDir = onDriveC(shortcut->workingDir).string();
    playsOn(WineScreen{1024, 768, {0, 0, 1024, 768}}, launch);
    EXPECT_EQ(std::system("/usr/bin/wineserver -w"), 0);
  }

  // A picture of the player's own among the game's, and another program's file beside the game's folder.
  const fs::path ownPicture = onDriveC(kFolder) / "assets/cimerek/sajat.bmp";
  const fs::path otherProgram = prefix() / "drive_c/Program Files/Másik játék/mentés.txt";
  fs::create_directories(otherProgram.parent_path());
  std::ofstream(ownPicture, std::ios::binary) << "a player's own picture";
  std::ofstream(otherProgram, std::ios::binary) << "another program's file";

  const ToolRun uninstall = runToTheEnd({kUninstaller, "/S"});
  EXPECT_EQ(uninstall.status, 0) << "the silent uninstall failed:\n" << uninstall.output;
  for (const std::string& file : installed) {
    EXPECT_FALSE(fs::exists(onDriveC(kFolder) / file)) << file << " is left after the uninstall";
  }
  for (const fs::path& menu : startMenus()) {
    EXPECT_FALSE(fs::exists(menu / kName)) << menu / kName << " is left after the uninstall";
  }
  EXPECT_EQ(gameKeys(), std::vector<std::string>{}) << "registry keys left after the uninstall";
  EXPECT_EQ(bytesOf(ownPicture), "a player's own picture");
  EXPECT_EQ(bytesOf(otherProgram), "another program's file");
}

}  // namespace
}  // namespace window_test
