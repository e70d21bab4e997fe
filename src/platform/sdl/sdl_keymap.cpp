// The set-1 scancode table: letters by the layout's meaning, the rest by position on a standard keyboard.
#include "sdl_keymap.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform_sdl/keyboard_layout.h"

namespace platform {

namespace {

struct KeyPlace {
  std::size_t set1;
  SDL_Scancode physical;
};

// Non-letter keys of the standard 102-key keyboard whose set-1 code has no 0xE0 prefix.
constexpr KeyPlace kPhysicalKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {84, SDL_SCANCODE_SYSREQ},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
};

// The letter each set-1 code types on the US layout, where the codes were laid down.
constexpr struct {
  std::size_t set1;
  char letter;
} kLetterKeys[] = {
    {16, 'q'}, {17, 'w'}, {18, 'e'}, {19, 'r'}, {20, 't'}, {21, 'y'}, {22, 'u'}, {23, 'i'}, {24, 'o'},
    {25, 'p'}, {30, 'a'}, {31, 's'}, {32, 'd'}, {33, 'f'}, {34, 'g'}, {35, 'h'}, {36, 'j'}, {37, 'k'},
    {38, 'l'}, {44, 'z'}, {45, 'x'}, {46, 'c'}, {47, 'v'}, {48, 'b'}, {49, 'n'}, {50, 'm'},
};

// SDL names the keys by their places on a US keyboard, the letters' places in the order of the alphabet.
int usPlaceOf(char letter) { return SDL_SCANCODE_A + (letter - 'a'); }

bool isLatinLetter(int character) { return character >= 'a' && character <= 'z'; }

}  // namespace

std::array<int, kKeyCount> keyMapFor(const KeyboardLayout& layout) {
  std::array<int, kKeyCount> map{};
  std::array<int, std::size(kLetterKeys)> letterKeys{};
  for (std::size_t i = 0; i < letterKeys.size(); ++i) {
    int key = layout.keyTyping(kLetterKeys[i].letter);
    // A layout without this letter (Cyrillic, Greek, Hebrew): the letter's place on a US keyboard, as
    // Windows reports it, unless that key is another letter here.
    const int usPlace = usPlaceOf(kLetterKeys[i].letter);
    if (key == SDL_SCANCODE_UNKNOWN && !isLatinLetter(layout.typedBy(usPlace))) key = usPlace;
    letterKeys[i] = key;
    map[kLetterKeys[i].set1] = key;
  }
  // A key that types a letter in this layout (M on the French semicolon key) reads as that letter only.
  for (const KeyPlace& key : kPhysicalKeys) {
    if (std::find(letterKeys.begin(), letterKeys.end(), key.physical) == letterKeys.end())
      map[key.set1] = key.physical;
  }
  return map;
}

std::array<int, kKeyCount> currentKeyMap() {
  // SDL keycodes of letters are their lower-case characters.
  return keyMapFor(
      {[](char letter) { return static_cast<int>(SDL_GetScancodeFromKey(letter)); },
       [](int key) { return static_cast<int>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key))); }});
}

}  // namespace platform
