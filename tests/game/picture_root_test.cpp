// Finding the picture folders beside the program, whatever the program's folder is called.
#include "shell/picture_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/texture_store.h"
#include "platform/picture_file.h"
#include "platform/utf8_path.h"

namespace {

namespace fs = std::filesystem;

// Players unpack the game anywhere, such as into a folder with accents in its name or their user name's.
TEST(PictureRoot, FindsAndReadsPicturesBesideAProgramInAnAccentedFolder) {
  const fs::path program =
      fs::temp_directory_path() /
      ("cimerpar-root-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())) /
      std::u8string(u8"Játékok");
  fs::remove_all(program.parent_path());
  for (const char* folder : {"cimerek", "hatterek", "vegyeskepek"})
    fs::create_directories(program / "assets" / folder);
  fs::copy_file(fs::path(CIMERPAR_SOURCE_DIR) / "assets" / "hatterek" / "hatter0.bmp",
                program / "assets" / "hatterek" / "hatter0.bmp");

  const std::string root = findPictureRoot(platform::utf8FromPath(program) + "/");
  EXPECT_EQ(platform::pathFromUtf8(root), (program / "assets").lexically_normal());
  platform::DecodedPicture picture;
  EXPECT_TRUE(platform::decodePictureFile(engine::picturePath(root, "hatterek\\hatter0.bmp"), 4096, picture));
  EXPECT_EQ(picture.width, 256);

  EXPECT_EQ(findPictureRoot(platform::utf8FromPath(program / "nowhere")), "")
      << "no pictures beside the program";
  fs::remove_all(program.parent_path());
}

}  // namespace
