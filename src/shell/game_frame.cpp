// One frame of the game screen: leave question, zoom and card clicks or answers, cards, strip.
#include "game_frame.h"

#include "board/card_focus.h"
#include "board/turning.h"
#include "camera_rig.h"
#include "hud/status_strip.h"
#include "menu/button_list.h"
#include "menu/questions.h"
#include "shell/screen_changes.h"

void gameFrame(Game& g) {
  const std::uint32_t aimedAt = g.focus.screen;
  // Kept on purpose: Esc is read once, unlike the letters; the rest of the frame already sees the question it
  // opens.
  if (g.platform.keyDown(platform::kKeyEscape) && g.buttonCount == 0) openLeaveQuestion(g);

  if (g.buttonCount == 0) {
    if (pointerPassesGuard(g)) {
      zoomWithWheel(g);
      pressPickAndStore(g, [&](Handle picked) { pickCard(g, picked); });
    }
    pressCards(g, aimedAt);
  } else {
    answerQuestion(g, aimedAt);
  }

  // Cards go on turning and sinking, and seconds go on counting, behind a question.
  if (g.cardCount > 0) {
    tickSeconds(g);
    // Steps due once the last card has gone are dropped.
    for (int step = 0; step < g.stepsDue && g.cardCount > 0; ++step) updateCards(g);
  }
  endMismatchWait(g);
  drawStatusStrip(g);
}
