// The pictures the web site ships, packed smaller for the page: each decodes to exactly the pixels of the
// desktop's file, and every other file of the picture folders goes as it is. Built into the web build alone,
// the one that packs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "picture_files/picture_file.h"

namespace {

namespace fs = std::filesystem;

#ifdef CIMERPAR_SITE_PICTURES

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SitePictures, EachDecodesToTheDesktopsPixelsAndNothingIsMissing) {
  const fs::path assets = fs::path(CIMERPAR_SOURCE_DIR) / "assets";
  const fs::path site = CIMERPAR_SITE_PICTURES;
  int compared = 0;
  for (const char* folder : {CIMERPAR_PICTURE_FOLDERS}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / folder)) {
      const fs::path shipped = site / folder / entry.path().filename();
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      ASSERT_TRUE(fs::exists(shipped)) << name << " is missing from the site";
      const std::string extension = entry.path().extension().string();
      if (extension != ".png" && extension != ".bmp") {
        EXPECT_EQ(bytesOf(shipped), bytesOf(entry.path())) << name;
        continue;
      }
      picture::Picture desktop, page;
      ASSERT_TRUE(picture::decodePictureFile(entry.path().string(), 4096, desktop)) << name;
      ASSERT_TRUE(picture::decodePictureFile(shipped.string(), 4096, page))
          << name << " as the site ships it";
      EXPECT_EQ(page.width, desktop.width) << name;
      EXPECT_EQ(page.height, desktop.height) << name;
      EXPECT_TRUE(page.pixels == desktop.pixels) << name << ": other pixels";
      ++compared;
    }
  }
  EXPECT_GE(compared, 80) << "the picture folders hold fewer pictures than the game loads";
}

#endif

}  // namespace
