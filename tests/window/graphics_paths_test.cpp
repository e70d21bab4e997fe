// The game on every kind of OpenGL it can meet: each path draws the default path's picture, deals and ends.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/desktop.h"
#include "harness/launched_game.h"
#include "looks/game_flow.h"
#include "looks/status_strip_reader.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

struct GraphicsRow {
  const char* name;
  std::vector<std::string> env;  // CIMERPAR_GL=auto where nothing is forced: the game then names its path
  std::vector<std::string> xvfbOptions;
  const char* path;     // as the game names the path it drew with
  const char* version;  // how GL_VERSION starts
  bool mipmapsOnlyOnSquarePowersOfTwo = false;
};

// The title's picture is 1024x154 and shows about a third as wide: where only pictures whose sides are
// powers of two get mipmaps (ES 2.0), it is sampled from its full size and may differ.
constexpr Box kTitlePicture{340, 100, 346, 56};

void PrintTo(const GraphicsRow& row, std::ostream* out) { *out << row.name; }

// The largest difference of any channel at any pixel outside `skip`, and how many pixels differ by more
// than 3 levels.
struct Difference {
  int largest = 0;
  long beyond3 = 0;
  Box around;  // the pixels that differ by more than 3
};

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  return out << d.beyond3 << " pixels differ by more than 3 levels, up to " << d.largest << ", within x "
             << d.around.x << ", y " << d.around.y << ", " << d.around.w << "x" << d.around.h;
}

Difference differenceOf(const Image& a, const Image& b, std::optional<Box> skip = std::nullopt) {
  Difference d;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      if (skip && x >= skip->x && x < skip->x + skip->w && y >= skip->y && y < skip->y + skip->h) continue;
      const Rgb p = a.at(x, y);
      const Rgb q = b.at(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.largest = std::max(d.largest, most);
      if (most <= 3) continue;
      d.around = d.beyond3++ == 0 ? Box{x, y, 1, 1} : unite(d.around, Box{x, y, 1, 1});
    }
  }
  return d;
}

// The default path's main menu and dealt board.
struct Reference {
  Image menu;
  Image board;
  std::optional<Box> strip;  // the seconds tick there
};

// What the default path's pictures follow from: the game, the program that shoots them and the pictures the
// game shows, as one FNV-1a hash of their bytes.
std::string buildIdentity() {
  std::uint64_t hash = 14695981039346656037ULL;
  const auto add = [&](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  };
  add(CIMERPAR_GAME);
  add("/proc/self/exe");
  for (const char* folder : {CIMERPAR_PICTURE_FOLDERS}) {
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(CIMERPAR_SOURCE_DIR) / "assets" / folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) add(file);
  }
  std::ostringstream text;
  text << std::hex << hash;
  return text.str();
}

// Each row runs in a process of its own, so the reference is kept in the build folder under the build's
// identity: the first row shoots it, the others and later runs of the same build read it.
fs::path referenceFolder() {
  static const fs::path folder =
      fs::path(CIMERPAR_BINARY_DIR) / "window-test-cache" / ("graphics-paths-" + buildIdentity());
  return folder;
}

std::optional<Reference> keptReference() {
  const fs::path folder = referenceFolder();
  std::optional<Image> menu = Image::loadPng(folder / "menu.png");
  std::optional<Image> board = Image::loadPng(folder / "board.png");
  std::ifstream stripText(folder / "strip.txt");
  int found = 0;
  Box strip;
  if (!menu || !board || !(stripText >> found >> strip.x >> strip.y >> strip.w >> strip.h))
    return std::nullopt;
  return Reference{std::move(*menu), std::move(*board), found ? std::optional(strip) : std::nullopt};
}

// Written under another name and renamed into place, so a run stopped halfway leaves no half reference.
void keep(const Reference& r) {
  const fs::path folder = referenceFolder();
  for (const auto& entry : fs::directory_iterator(folder.parent_path())) {
    if (entry.path().filename().string().starts_with("graphics-paths-")) fs::remove_all(entry.path());
  }
  const fs::path fresh = folder.string() + ".new";
  fs::create_directories(fresh);
  const Box strip = r.strip.value_or(Box{});
  std::ofstream(fresh / "strip.txt") << (r.strip ? 1 : 0) << " " << strip.x << " " << strip.y << " "
                                     << strip.w << " " << strip.h << "\n";
  if (r.menu.savePng(fresh / "menu.png") && r.board.savePng(fresh / "board.png")) fs::rename(fresh, folder);
}

const Reference& defaultPicture() {
  static const Reference reference = [] {
    if (std::optional<Reference> kept = keptReference()) return std::move(*kept);
    fs::create_directories(referenceFolder().parent_path());
    Reference r;
    LaunchedGame game(1024, 768);
    EXPECT_TRUE(openMainMenu(game, r.menu));
    EXPECT_TRUE(startDeals(game));
    r.board = game.shot();
    r.strip = findStrip(r.board);
    if (r.strip) *r.strip = {r.strip->x - 4, r.strip->y - 4, r.strip->w + 8, r.strip->h + 8};
    if (!testing::Test::HasFailure()) keep(r);
    return r;
  }();
  return reference;
}

class GraphicsPaths : public testing::TestWithParam<GraphicsRow> {
 protected:
  void TearDown() override;
};

TEST_P(GraphicsPaths, DrawTheDefaultPictureDealAndEndWithK) {
  const GraphicsRow& row = GetParam();
#ifndef CIMERPAR_TEST_HOOKS
  if (std::string(row.name) == "CoreShadersRefused") GTEST_SKIP() << "built without CIMERPAR_TEST_HOOKS";
#endif
  const Reference& reference = defaultPicture();
  ASSERT_FALSE(reference.menu.empty());
  GameLaunch launch;
  launch.extraEnv = row.env;
  LaunchedGame game(std::make_unique<XvfbDesktop>(1024, 768, row.xvfbOptions), launch);
  Image menu;
  ASSERT_TRUE(openMainMenu(game, menu));
  const std::string said = std::string("cimerpar: OpenGL path ") + row.path + ": " + row.version;
  EXPECT_NE(game.output().find(said), std::string::npos) << "wanted \"" << said << "\" in:\n"
                                                         << game.output();

  const std::optional<Box> mayDiffer =
      row.mipmapsOnlyOnSquarePowersOfTwo ? std::optional<Box>(kTitlePicture) : std::nullopt;
  const Difference onMenu = differenceOf(menu, reference.menu, mayDiffer);
  EXPECT_LE(onMenu.largest, 3) << "main menu: " << onMenu << "; " << game.save(menu, "main-menu")
                               << " against " << game.save(reference.menu, "default-main-menu");

  ASSERT_TRUE(startDeals(game));
  const Image board = game.shot();
  const Difference onBoard = differenceOf(board, reference.board, reference.strip);
  EXPECT_LE(onBoard.largest, 3) << "dealt board: " << onBoard << "; " << game.save(board, "dealt-board")
                                << " against " << game.save(reference.board, "default-dealt-board");

  ASSERT_TRUE(leaveForMainMenu(game, menu));
  const std::optional<int> status = holdKUntilExit(game);
  ASSERT_TRUE(status.has_value()) << "the game still runs 30 s after K went down in the main menu";
  EXPECT_EQ(*status, 0);
}

// A reference that a row finds wrong is shot anew by the next run, in case it was the reference that was.
void GraphicsPaths::TearDown() {
  if (HasFailure()) fs::remove_all(referenceFolder());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GraphicsPaths,
    testing::Values(
        GraphicsRow{"Default", {"CIMERPAR_GL=auto"}, {}, "gl33", "4."},
        GraphicsRow{"Gl21Forced",
                    {"CIMERPAR_GL=gl21", "MESA_GL_VERSION_OVERRIDE=2.1", "MESA_GLSL_VERSION_OVERRIDE=120"},
                    {},
                    "gl21",
                    "2.1 "},
        // The Raspberry Pi 4 and 5 level, reached by falling back alone.
        GraphicsRow{"Gl31ByFallback",
                    {"CIMERPAR_GL=auto", "MESA_GL_VERSION_OVERRIDE=3.1", "MESA_GLSL_VERSION_OVERRIDE=140"},
                    {},
                    "gl21",
                    "3.1 "},
        GraphicsRow{
            "Es30Forced", {"CIMERPAR_GL=es3", "MESA_GLES_VERSION_OVERRIDE=3.0"}, {}, "es3", "OpenGL ES 3.0 "},
        GraphicsRow{"Es20Forced",
                    {"CIMERPAR_GL=es2", "MESA_GLES_VERSION_OVERRIDE=2.0"},
                    {},
                    "es2",
                    "OpenGL ES 2.0 ",
                    true},
        GraphicsRow{
            "XServerWithoutGlx", {"CIMERPAR_GL=auto"}, {"-extension", "GLX"}, "gl33 through EGL", "4."},
        // A driver whose compiler refuses the 3.30 shaders: the chain moves on as for a refused context.
        GraphicsRow{"CoreShadersRefused",
                    {"CIMERPAR_GL=auto", "CIMERPAR_TEST_SPOIL_SHADERS=gl33"},
                    {},
                    "gl21",
                    "4."}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace window_test
