// The installed game: desktop entry, icons and metainfo in place, and its installed pictures found from any
// folder; and, when scripts/check-package.sh names it, the game the Debian package installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/child_process.h"
#include "harness/launched_game.h"
#include "looks/desktop_entry.h"
#include "looks/game_flow.h"
#include "looks/menu_look.h"
#include "looks/placeholder_look.h"
#include "looks/screen_layout.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Width and height from a PNG's header, or zeros when the file is no PNG.
std::array<std::uint32_t, 2> pngSize(const fs::path& file) {
  const std::string bytes = readText(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto bigEndian = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
  };
  return {bigEndian(16), bigEndian(20)};
}

// Started from the root folder, which holds no pictures: the window carries the icon and the class `entry`
// names, the main menu shows with every picture found, and K ends the game with status 0.
void expectMenuFromRootAndCleanExit(GameLaunch launch, const fs::path& entry) {
  // From a string, not from "/": GCC 12 sees a false overlap in assigning that literal here (-Wrestrict).
  const std::string root = fs::path("/").string();
  launch.workingDir = root;
  LaunchedGame game(1024, 768, launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  expectIconAndClassMatch(game, entry);
  game.save(menu, "main-menu");
  expectMainMenuLook(menu);
  for (Box part : {kBackdropLeftSide, kBackdropRightSide, kTitleBanner, buttonMiddle(kStartButton),
                   buttonMiddle(kSettingsButton), buttonMiddle(kExitButton)}) {
    EXPECT_FALSE(showsPlaceholder(menu, part))
        << "stand-in in the box x " << part.x << ", y " << part.y << ", " << part.w << "x" << part.h;
  }

  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs " << 30 * launch.waitFactor
                                  << " s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(game.output(), "") << "the game printed something";
}

GameLaunch plainLaunch(const std::string& program) {
  GameLaunch launch;
  launch.program = program;
  return launch;
}

TEST(InstalledGame, DesktopEntryIconsMetainfoAndPicturesFoundFromAnyFolder) {
  test_support::TempFolder prefix("cimerpar-install");
  test_support::TempFolder logs("cimerpar-install-log");
  const std::string log = (logs.path() / "install.log").string();
  const pid_t install = startChild(
      {.argv = {CIMERPAR_CMAKE, "--install", CIMERPAR_BINARY_DIR, "--prefix", prefix.path().string()},
       .extraEnv = {},
       .workingDir = "",
       .logPath = log,
       .keepFd = -1});
  const std::optional<int> installed = waitChild(install, std::chrono::seconds(120));
  killChild(install);
  ASSERT_EQ(installed, 0) << "cmake --install failed:\n" << readText(log);

  const fs::path share = prefix.path() / "share";
  const fs::path entryFile = share / "applications" / "io.github.cimerpar.desktop";
  const auto entry = desktopEntry(entryFile);
  EXPECT_EQ(entryValue(entry, "Exec"), "cimerpar");
  EXPECT_EQ(entryValue(entry, "Icon"), "cimerpar");
  for (const char* name : {"Name[hu]", "Name[en]", "Comment[hu]"}) {
    EXPECT_FALSE(entry.count(name) ? entry.at(name).empty() : true)
        << "no " << name << " in the desktop entry";
  }
  for (std::uint32_t side : {48u, 64u, 128u, 256u}) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const fs::path icon = share / "icons" / "hicolor" / size / "apps" / "cimerpar.png";
    EXPECT_EQ(pngSize(icon), (std::array<std::uint32_t, 2>{side, side}))
        << icon << " is no " << size << " PNG";
  }
  const std::string metainfo = readText(share / "metainfo" / "io.github.cimerpar.metainfo.xml");
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">io.github.cimerpar.desktop</launchable>"),
            std::string::npos)
      << "the metainfo does not launch the desktop entry";
  EXPECT_EQ(metainfo.find('@'), std::string::npos) << "a placeholder left unfilled in the metainfo";

  expectMenuFromRootAndCleanExit(plainLaunch((prefix.path() / "games" / "cimerpar").string()), entryFile);
}

// scripts/check-package.sh sets CIMERPAR_PACKAGED_GAME to /usr/games/cimerpar once the package is installed;
// for a package of another architecture (arm64), CIMERPAR_GAME_EMULATOR to the emulator that runs its game.
TEST(PackagedGame, MainMenuFromRootAndKEndsIt) {
  const char* program = std::getenv("CIMERPAR_PACKAGED_GAME");
  if (program == nullptr || *program == '\0') GTEST_SKIP() << "run by scripts/check-package.sh";
  const char* emulator = std::getenv("CIMERPAR_GAME_EMULATOR");
  const GameLaunch launch =
      emulator == nullptr || *emulator == '\0' ? plainLaunch(program) : emulatedLaunch(program, emulator);
  // The unpacked package is run before it is installed: its entry lies beside it, not in /usr yet.
  const fs::path usr = fs::path(program).parent_path().parent_path();
  expectMenuFromRootAndCleanExit(launch, usr / "share" / "applications" / "io.github.cimerpar.desktop");
}

}  // namespace
}  // namespace window_test
