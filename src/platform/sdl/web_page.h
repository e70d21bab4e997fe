// The page around the canvas, as the web backend reaches it (web/page_library.js).
#pragma once

#ifdef __EMSCRIPTEN__

extern "C" {
// Words for the page's live region, which a screen reader says; `length` bytes of UTF-8.
void cimerpar_page_announce(const char* text, int length);
// What the game has come to: the page's leave control, the numbers in the band, the question on leaving.
void cimerpar_page_show_play(int inGame, int cardsOnTable, int questionShown, int tries, int seconds);
// Non-zero while the canvas has the keyboard focus: keys count only then.
int cimerpar_page_keys_focused();
// Non-zero once for each press of the page's leave control: an Esc held for one frame.
int cimerpar_page_take_escape();
}

#endif
