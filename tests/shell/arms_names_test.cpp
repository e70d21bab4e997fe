// The coats of arms' names: the names file's rules on its bytes, and start-up reading the shipped file.
#include "shell/arms_names.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "test_game/headless_game.h"
#include "test_pictures/source_tree.h"
#include "test_temp_folders/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Names = std::array<std::string, 64>;

// Every face by its number, as the game calls an arms it has no name for.
Names fallbacks() {
  Names names;
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = std::to_string(k) + ". címer";
  return names;
}

// The fallbacks with the given faces named.
Names namedOnly(const std::map<std::size_t, std::string>& named) {
  Names names = fallbacks();
  for (const auto& [face, name] : named) names[face] = name;
  return names;
}

std::string numberedLines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "név " + std::to_string(k) + "\n";
  return text;
}

TEST(ArmsNames, TheFileGivesTheNamesOrTheFallback) {
  const std::string a199(199, 'a');
  const std::string a198(198, 'a');
  const std::string x200(200, 'x');
  const std::string o = "ő";  // two bytes
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string bytes;
    Names names;
  };
  Names seventy;
  for (std::size_t k = 0; k < seventy.size(); ++k) seventy[k] = "név " + std::to_string(k);
  const Case cases[] = {
      {"no bytes: a missing or unreadable file", "", fallbacks()},
      {"a byte-order mark alone", bom, fallbacks()},
      {"70 lines: the first 64 name the faces in order, the rest are not read", numberedLines(70), seventy},
      {"a byte-order mark, CR LF ends and no end to the last line", bom + "első\r\nmásodik\r\nharmadik",
       namedOnly({{0, "első"}, {1, "második"}, {2, "harmadik"}})},
      {"only a line's final CR goes", "a\rb\r\r\n", namedOnly({{0, "a\rb\r"}})},
      {"empty lines, one of them a lone CR", "egy\n\n\r\nnégy\n", namedOnly({{0, "egy"}, {3, "négy"}})},
      {"lines that are not UTF-8 beside ones that are",
       "Latin-1 v\xF6r\xF6s\n"  // 0: a Latin-1 byte
       "\xC3(\n"                // 1: a lead byte without its follower
       "\xC0\xAF\n"             // 2: an overlong slash
       "\xED\xA0\x80\n"         // 3: a surrogate
       "\xF4\x90\x80\x80\n"     // 4: past U+10FFFF
       "v\xC3\xA9g\xC3\n"       // 5: cut in its last character
       "\xE2\x80\x9Eid\xC3\xA9z\xC5\x91jel\xE2\x80\x9D \xF0\x9F\x9B\xA1\n",  // 6: three- and four-byte ones
       namedOnly({{6, "\xE2\x80\x9Eid\xC3\xA9z\xC5\x91jel\xE2\x80\x9D \xF0\x9F\x9B\xA1"}})},
      {"lines over 200 bytes, cut at their last whole character",
       a199 + o + "b\n" + a198 + o + "b\n" + x200 + "\n" + x200 + "y\xFF\n" + a199 + "\xC3\n",
       // The last is 200 bytes long, and its last character is broken, not cut.
       namedOnly({{0, a199}, {1, a198 + o}, {2, x200}, {3, x200}})},
      {"a file over 64 KiB: what lies past it is not read", std::string(70000, 'x') + "\nmásodik\n",
       namedOnly({{0, x200}})},
  };
  for (const Case& c : cases) EXPECT_EQ(parseArmsNames(c.bytes), c.names) << c.what;
}

// The shipped file names every arms, line by line; without a readable file every arms has its number.
TEST(ArmsNames, StartUpReadsTheNamesBesideThePictures) {
  Names shipped;
  std::ifstream file(fs::path(test_support::assetsFolder()) / "cimerek" / "nevek.txt", std::ios::binary);
  for (std::string& name : shipped)
    ASSERT_TRUE(std::getline(file, name)) << "the shipped file has too few lines";
  ASSERT_EQ(shipped[0], "kék mezőben arany liliom");

  test_support::TempFolder empty("cimerpar-names");
  test_support::TempFolder unreadable("cimerpar-names");
  fs::create_directories(unreadable.path() / "cimerek" / "nevek.txt");  // a folder, not a file
  struct Case {
    const char* what;
    std::string root;
    Names names;
  };
  const Case cases[] = {
      {"the source tree's pictures", test_support::assetsFolder(), shipped},
      {"a picture root without the file", empty.path().string(), fallbacks()},
      {"a names file that cannot be read", unreadable.path().string(), fallbacks()},
  };
  for (const Case& c : cases) {
    HeadlessGame h({}, c.root);
    h.start();
    EXPECT_EQ(h.game.armsNames, c.names) << c.what;
  }
}

}  // namespace
