// Under strace through a short visit: the game writes no file and reads nothing under its picture root but
// its own pictures and the arms' names.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness/file_trace.h"
#include "harness/launched_game.h"
#include "looks/card_look.h"
#include "looks/game_flow.h"
#include "looks/pair_memory.h"
#include "looks/player.h"
#include "looks/screen_layout.h"
#include "test_temp_folders/temp_folder.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Devices that SDL, Mesa and X open read-write, such as /dev/null for a child's standard streams.
const std::vector<std::string> kMayWrite{"/dev/"};

bool mayWrite(const FileCall& c) {
  for (const std::string& path : c.paths) {
    bool allowed = false;
    for (const std::string& prefix : kMayWrite) allowed = allowed || path.starts_with(prefix);
    if (!allowed) return false;
  }
  return true;
}

// The pictures and the names file.
std::set<std::string> ownFiles() {
  std::set<std::string> names{"cimerek/nevek.txt"};
  for (int n = 0; n < 64; ++n) names.insert("cimerek/vm" + std::to_string(n) + ".bmp");
  for (int n = 0; n < 4; ++n) names.insert("hatterek/hatter" + std::to_string(n) + ".bmp");
  for (const char* name :
       {"tejut", "trianon1", "trianon2", "trianon3", "cimfelirat", "qvkezdesgomb", "qvbeallitgomb",
        "qvkilepesgomb", "visszagomb", "ujjatekgomb", "igengomb", "nemgomb"}) {
    names.insert("vegyeskepek/" + std::string(name) + ".png");
  }
  return names;
}

// The part of `path` below one of the folders the game may name its picture root by, if it lies there.
std::optional<std::string> belowPictureRoot(const std::string& path) {
  const fs::path programFolder = fs::path(CIMERPAR_GAME).parent_path();
  for (const fs::path& root : {programFolder / "assets", fs::canonical(programFolder) / "assets"}) {
    const std::string prefix = root.lexically_normal().string() + "/";
    if (path.starts_with(prefix)) return path.substr(prefix.size());
  }
  return std::nullopt;
}

TEST(FileAccess, WritesNoFileAndReadsOnlyItsOwnPictures) {
  test_support::TempFolder traces("cimerpar-trace");
  const fs::path prefix = traces.path() / "trace";
  GameLaunch launch;
  // Only file calls stop the game (seccomp), so it runs nearly at full speed; long paths are kept whole.
  launch.wrapper = {"/usr/bin/strace",
                    "-ff",
                    "--seccomp-bpf",
                    "-s",
                    "4096",
                    "-e",
                    "trace=open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat",
                    "-o",
                    prefix.string()};
  // Mesa keeps a shader cache in the home folder; that is the driver's file, not the game's.
  launch.extraEnv = {"MESA_SHADER_CACHE_DISABLE=true"};
  launch.countFrames = false;
  LaunchedGame game(1024, 768, launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  ASSERT_TRUE(startDeals(game));
  Player player(game);
  ASSERT_TRUE(player.waitForFreshDeal("after start"));
  PairMemory memory;
  Signature face;
  ASSERT_TRUE(player.turnFirst(19, face));
  ASSERT_TRUE(player.turnSecond(19, 18, face, false, memory));
  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);

  const std::vector<FileCall> calls = readFileTrace(prefix);
  ASSERT_FALSE(calls.empty()) << "strace logged no file calls under " << prefix;
  const std::set<std::string> own = ownFiles();
  std::set<std::string> read;
  for (const FileCall& c : calls) {
    if (c.result >= 0 && (opensForWriting(c) || changesFolders(c))) {
      EXPECT_TRUE(mayWrite(c)) << "writes: " << c.line;
    }
    for (const std::string& path : c.paths) {
      const std::optional<std::string> name = belowPictureRoot(path);
      if (!name) continue;
      EXPECT_TRUE(own.contains(*name)) << "not one of the game's own files: " << c.line;
      if (c.result >= 0) read.insert(*name);
    }
  }
  // Not passed for want of looking: the pictures the visit showed, and the names, were read from the root.
  for (const char* shown :
       {"vegyeskepek/tejut.png", "vegyeskepek/cimfelirat.png", "vegyeskepek/qvkezdesgomb.png",
        "hatterek/hatter0.bmp", "vegyeskepek/igengomb.png", "cimerek/nevek.txt"}) {
    EXPECT_TRUE(read.contains(shown)) << shown << " was never opened under the picture root";
  }
}

}  // namespace
}  // namespace window_test
