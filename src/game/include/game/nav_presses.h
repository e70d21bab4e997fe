// The frame's navigation presses, handed to the screen they were made for, and the pointer that hides the
// focus mark.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// The mark hides when the pointer moves or clicks. Only a move between two readings counts: a pointer that
// comes back into the window where it was has not moved.
inline void watchPointer(Game& g) {
  FocusState& f = g.focus;
  const bool seen = g.mouseX >= 0;
  const bool seenBefore = f.lastX >= 0;
  const bool moved = seen && seenBefore && (g.mouseX != f.lastX || g.mouseY != f.lastY);
  const bool pressed = seen && (g.mouseButtons & 1) != 0 && !(seenBefore && (f.lastButtons & 1) != 0);
  if (moved || pressed) f.shown = false;
  f.lastX = g.mouseX;
  f.lastY = g.mouseY;
  f.lastButtons = g.mouseButtons;
}

// Runs after the screen's click rule, over what it left. aimedAt is focus.screen as the frame began: the
// presses were made for that screen, so once it has gone, by the click or by a press, the rest do nothing.
// Arrows, Home and End go to move; Activate to activate, unless the key repeat made it.
template <typename Move, typename Activate>
void runNavPresses(Game& g, std::uint32_t aimedAt, Move&& move, Activate&& activate) {
  watchPointer(g);
  for (const platform::NavPress& press : g.platform.navPresses()) {
    if (g.focus.screen != aimedAt) return;
    g.focus.shown = true;
    if (press.key != platform::NavKey::Activate) {
      move(press.key);
    } else if (!press.repeat) {
      activate();
    }
  }
}
