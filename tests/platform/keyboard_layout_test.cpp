// Which key each letter of the key table reads under a layout: its own letter, else the US place.
#include "platform_sdl/keyboard_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Keys as SDL numbers them, by their places on a US keyboard: A is 4, on to Z at 29.
constexpr int usPlace(char letter) { return 4 + (letter - 'a'); }
constexpr int kPeriodKey = 55;

// A layout given by what the thirty keys of the three letter rows type, in the order of the US keys
// "qwertyuiop", "asdfghjkl;", "zxcvbnm,./"; every other key types nothing.
platform::KeyboardLayout layoutTyping(const std::u32string& rows) {
  const std::string usRows = "qwertyuiopasdfghjkl;zxcvbnm,./";
  std::map<int, int> typed;
  for (std::size_t i = 0; i < usRows.size(); ++i) {
    const char us = usRows[i];
    const int key = us >= 'a' && us <= 'z'
                        ? usPlace(us)
                        : std::map<char, int>{{';', 51}, {',', 54}, {'.', 55}, {'/', 56}}.at(us);
    typed[key] = static_cast<int>(rows.at(i));
  }
  return {[typed](char letter) {
            for (const auto& [key, character] : typed) {
              if (character == letter) return key;
            }
            return 0;
          },
          [typed](int key) {
            const auto it = typed.find(key);
            return it == typed.end() ? 0 : it->second;
          }};
}

TEST(KeyboardLayout, LettersFollowTheLayoutAndFallBackToTheirUsPlaceOnlyWhereThatIsNoOtherLetter) {
  struct Case {
    const char* name;
    std::u32string rows;
    int i, k, n, v;
  };
  const Case cases[] = {
      {"us", U"qwertyuiopasdfghjkl;zxcvbnm,./", usPlace('i'), usPlace('k'), usPlace('n'), usPlace('v')},
      // Dvorak: I on the US G key, K on V, N on L, V on the period key; the US K key types T.
      {"dvorak", U"',.pyfgcrlaoeuidhtns;qjkxbmwvz", usPlace('g'), usPlace('v'), usPlace('l'), kPeriodKey},
      {"azerty", U"azertyuiopqsdfghjklmwxcvbn,;:!", usPlace('i'), usPlace('k'), usPlace('n'), usPlace('v')},
      // No Latin letter at all: each letter reads its US place.
      {"ru",
       U"йцукенгшщзфывап"
       U"ролджячсмитьбю.",
       usPlace('i'), usPlace('k'), usPlace('n'), usPlace('v')},
      // No key types K, and the US K key types X: K reads nothing rather than that other letter.
      {"collision", U"qwertyuiopasdfghjxl;z?cvbnm,./", usPlace('i'), 0, usPlace('n'), usPlace('v')},
  };
  for (const Case& c : cases) {
    const auto map = platform::keyMapFor(layoutTyping(c.rows));
    EXPECT_EQ(map[platform::kKeyI], c.i) << c.name;
    EXPECT_EQ(map[platform::kKeyK], c.k) << c.name;
    EXPECT_EQ(map[platform::kKeyN], c.n) << c.name;
    EXPECT_EQ(map[platform::kKeyV], c.v) << c.name;
    EXPECT_EQ(map[platform::kKeyEscape], 41) << c.name << ": Esc is a place, whatever the layout";
  }
  // AZERTY's M sits on the US semicolon key, which then reads as M only, not also as the semicolon's code.
  const auto azerty = platform::keyMapFor(layoutTyping(U"azertyuiopqsdfghjklmwxcvbn,;:!"));
  EXPECT_EQ(azerty[50], 51);
  EXPECT_EQ(azerty[39], 0);
}

}  // namespace
