// Where the game looks for its pictures: the working folder, then beside the program, then the package's
// place.
#include "shell/picture_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/picture_path.h"
#include "picture/utf8_path.h"
#include "picture_files/picture_file.h"
#include "test_temp_folders/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void makePictureFolders(const fs::path& at) {
  for (const std::string_view name : pictureFolders()) fs::create_directories(at / name);
}

// A tree with a program folder in it, entered as the working folder for the test's length.
class PictureRoot : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "usr" / "games");
    fs::current_path(root_ / "work");
  }
  void TearDown() override { fs::current_path(before_); }
  std::string programFolder() const { return (root_ / "usr" / "games").string() + "/"; }

  // A folder of its own: under node every test program's process number is the same.
  test_support::TempFolder tree_{"cimerpar-picture-root"};
  const fs::path root_ = tree_.path();
  const fs::path before_ = fs::current_path();
};

TEST_F(PictureRoot, FirstFolderHoldingAllThreeWins) {
  struct Case {
    const char* what;
    std::vector<const char*> holding;  // relative to the tree's root
    std::string expected;              // relative to the tree's root; "" for the working folder
  };
  const Case cases[] = {
      {"the working folder before all", {"work", "usr/games/assets", "usr/share/games/cimerpar"}, ""},
      {"beside the program before the package's place",
       {"usr/games/assets", "usr/share/games/cimerpar"},
       "usr/games/assets"},
      {"the package's place, reached from the program",
       {"usr/share/games/cimerpar"},
       "usr/share/games/cimerpar"},
      {"nowhere: the working folder, whose pictures then show as stand-ins", {}, ""},
  };
  for (const Case& c : cases) {
    for (const char* gone :
         {"work/cimerek", "work/hatterek", "work/vegyeskepek", "usr/games/assets", "usr/share"})
      fs::remove_all(root_ / gone);
    for (const char* folder : c.holding) makePictureFolders(root_ / folder);
    // Compared as the program gives it: with the system's own separators.
    const std::string expected = c.expected.empty() ? "" : (root_ / c.expected).lexically_normal().string();
    EXPECT_EQ(findPictureRoot(programFolder()), expected) << c.what;
  }
}

TEST_F(PictureRoot, FolderMissingOneOfTheThreeIsPassedOver) {
  makePictureFolders(root_ / "work");
  fs::remove_all(root_ / "work" / "hatterek");
  makePictureFolders(root_ / "usr" / "share" / "games" / "cimerpar");
  EXPECT_EQ(findPictureRoot(programFolder()), (root_ / "usr" / "share" / "games" / "cimerpar").string());
  EXPECT_EQ(findPictureRoot(""), "") << "no program folder known";
}

// Players unpack the game anywhere: into a folder named with accents, or under a user name with them.
TEST_F(PictureRoot, ProgramFolderNamedWithAccentsIsFoundAndItsPicturesRead) {
  const fs::path program = root_ / std::u8string(u8"Játékok");
  makePictureFolders(program / "assets");
  fs::copy_file(fs::path(CIMERPAR_SOURCE_DIR) / "assets" / "hatterek" / "hatter0.bmp",
                program / "assets" / "hatterek" / "hatter0.bmp");
  const std::string found = findPictureRoot(picture::utf8FromPath(program) + "/");
  EXPECT_EQ(picture::pathFromUtf8(found), (program / "assets").lexically_normal());
  picture::Picture picture;
  EXPECT_TRUE(picture::decodePictureFile(engine::picturePath(found, "hatterek\\hatter0.bmp"), 4096, picture));
  EXPECT_EQ(picture.width, 256);
}

}  // namespace
