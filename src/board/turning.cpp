// Turning cards over, comparing the two of a try, sinking pairs away and turning mismatches back.
#include "board/turning.h"

#include <cmath>

#include "board/dealing.h"
#include "game/announcements.h"

namespace {

constexpr int kTurnFrames = 180;
constexpr int kExchangeAfter = 64;  // the picture changes on the 65th step of a turn
constexpr float kSinkStep = 0.01f;
constexpr float kRemovalDepth = 25.0f;

bool everyCardIdle(const Game& g) {
  for (std::size_t i = 0; i < g.cardCount; ++i) {
    if (g.cards[i].turnState != TurnState::Idle) return false;
  }
  return true;
}

// The second card of a try has just come face up.
void compareWithFirst(Game& g, std::uint8_t second) {
  ++g.tries;
  Card& first = g.cards[g.firstRevealed];
  const bool pair = first.pairId == g.cards[second].pairId;
  if (pair) {
    first.turnState = TurnState::Vanishing;
    g.cards[second].turnState = TurnState::Vanishing;
  } else {
    g.waitStart = g.now;
    g.mismatchWait = 1;
    first.turnState = TurnState::Waiting;
    g.cards[second].turnState = TurnState::Waiting;
  }
  g.firstRevealed = kNone;
  sayTryEnded(g, pair);
}

void turnStep(Game& g, std::uint8_t j) {
  engine::Engine& e = g.engine;
  Card& card = g.cards[j];
  ++card.turnFrames;
  if (card.turnFrames < kTurnFrames) {
    e.RotateEntity(card.entity, 0.0f, 0.0f, e.EntityRoll(card.entity, 0) + 1.0f, 0);
    if (card.turnFrames > kExchangeAfter && card.faceSwapped == 0) {
      if (card.faceState == FaceState::Hidden) {
        card.faceState = FaceState::Revealed;
        e.EntityTexture(card.entity, g.faceTextures[card.pairId], 0, 0);
      } else {
        card.faceState = FaceState::Hidden;
        e.EntityTexture(card.entity, g.currentBackTexture, 0, 0);
      }
      card.faceSwapped = 1;
    }
    return;
  }
  card.turnFrames = 0;
  card.faceSwapped = 0;
  card.turnState = TurnState::Idle;
  const bool revealed = card.faceState == FaceState::Revealed;
  e.RotateEntity(card.entity, 0.0f, 0.0f, revealed ? 180.0f : 0.0f, 0);
  if (!revealed) return;
  sayTurnedUp(g, card);
  if (g.firstRevealed == kNone) {
    g.firstRevealed = j;
  } else {
    compareWithFirst(g, j);
  }
}

void sinkStep(Game& g, std::uint8_t j) {
  engine::Engine& e = g.engine;
  const Handle entity = g.cards[j].entity;
  e.MoveEntity(entity, 0.0f, kSinkStep, 0.0f);
  if (std::fabs(e.EntityY(entity, 0) - e.EntityY(g.camera, 0)) <= kRemovalDepth) return;
  removeCardAt(g, j);
  if (g.cardCount < 1) sayGameEnded(g);
  if (g.cardCount < 1 && g.buttonCount < 1) g.screens->openNewGameQuestion(g);
}

}  // namespace

void pickCard(Game& g, Handle picked) {
  if (g.cardCount == 0) return;
  // Kept on purpose: a click while any card moves is dropped, not kept for later.
  if (!everyCardIdle(g)) return;
  for (std::size_t i = 0; i < g.cardCount; ++i) {
    Card& card = g.cards[i];
    if (card.entity == picked && card.turnState == TurnState::Idle && card.faceState == FaceState::Hidden &&
        g.mismatchWait == 0) {
      card.turnState = TurnState::Turning;
      return;
    }
  }
}

void updateCards(Game& g) {
  // One update step. Kept on purpose: the count is read afresh at every visit, so after a removal the card
  // that moves up into the gap waits until the next step for its own.
  for (std::size_t j = 0; j < g.cardCount; ++j) {
    const std::uint8_t position = static_cast<std::uint8_t>(j);
    switch (g.cards[j].turnState) {
      case TurnState::Idle:
        break;
      case TurnState::Turning:
        turnStep(g, position);
        break;
      case TurnState::Waiting:
        if (g.mismatchWait == 0) g.cards[j].turnState = TurnState::Turning;
        break;
      case TurnState::Vanishing:
        sinkStep(g, position);
        break;
    }
  }
}

void endMismatchWait(Game& g) {
  if (g.mismatchWait == 1 && g.now - g.waitStart >= 1.0) g.mismatchWait = 0;
}
