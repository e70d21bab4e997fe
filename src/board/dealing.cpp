// Laying out and pairing twenty cards, and taking cards off the table.
#include "board/dealing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 5;
constexpr std::size_t kCardsPerDeal = std::size_t{kRows} * std::size_t{kColumns};
// Row 1 lies nearest the player at the bottom of the screen, column 1 at its right.
constexpr float kSpacing = 2.1f;
constexpr float kColumnZeroX = -6.0f;
constexpr float kRowZeroZ = 5.6f;

void layOutCards(Game& g, std::vector<std::uint8_t>& unpairedCards) {
  engine::Engine& e = g.engine;
  for (std::uint8_t row = 1; row <= kRows; ++row) {
    for (std::uint8_t col = 1; col <= kColumns; ++col) {
      // Kept on purpose: the back picture is turned again for every card of every deal, though it was turned
      // at start-up; the turn sets the angle rather than adding to it, so the back stays at 180 degrees.
      e.RotateTexture(g.currentBackTexture, 180.0f);
      Card& card = g.cards[g.cardCount];
      card.turnState = TurnState::Idle;
      card.faceState = FaceState::Hidden;
      card.entity = e.CreateCube(0);
      e.EntityTexture(card.entity, g.currentBackTexture, 0, 0);
      card.pairId = kNone;
      card.turnFrames = 0;
      card.faceSwapped = 0;
      unpairedCards[g.cardCount] = g.cardCount;
      const float x = kSpacing * static_cast<float>(col) + kColumnZeroX;
      const float z = kRowZeroZ - kSpacing * static_cast<float>(row);
      e.PositionEntity(card.entity, x, -1.0f, z, 0);
      e.ScaleEntity(card.entity, kCardScaleX, kCardScaleY, kCardScaleZ, 0);
      e.EntityPickMode(card.entity, engine::kPickPolygon, engine::kPickObscures);
      ++g.cardCount;
      g.cards.resize(g.cardCount + 1u);
    }
  }
}

int drawBelow(Game& g, int n) { return static_cast<int>(std::floor(g.platform.randomUnit() * n)); }

// The lower card of every pair draws a new id, then a partner uniformly among the unpaired cards.
void pairCards(Game& g, std::vector<std::uint8_t>& unpairedCards) {
  std::vector<std::uint8_t> usedPairIds;
  for (std::size_t i = 0; i < kCardsPerDeal; ++i) {
    if (g.cards[i].pairId != kNone) continue;
    std::uint8_t id;
    do {
      // Kept on purpose: ids run from 1 to 63, so face 0 is never dealt, though it is decoded and held
      // with the others for the program's life.
      id = static_cast<std::uint8_t>(drawBelow(g, 63) + 1);
      g.cards[i].pairId = id;
    } while (std::find(usedPairIds.begin(), usedPairIds.end(), id) != usedPairIds.end());
    unpairedCards.erase(std::find(unpairedCards.begin(), unpairedCards.end(), static_cast<std::uint8_t>(i)));
    usedPairIds.push_back(id);
    const auto k = static_cast<std::size_t>(drawBelow(g, static_cast<int>(unpairedCards.size())));
    g.cards[unpairedCards[k]].pairId = id;
    unpairedCards.erase(unpairedCards.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

}  // namespace

void dealCards(Game& g) {
  // The deal fills the table's twenty places from cardCount on; on a table that is not empty it would write
  // past them.
  if (g.cardCount != 0)
    throw std::logic_error("dealCards: the table must be empty, it holds " + std::to_string(g.cardCount) +
                           " cards");
  std::vector<std::uint8_t> unpairedCards(kCardsPerDeal);
  layOutCards(g, unpairedCards);
  pairCards(g, unpairedCards);
}

TablePlace placeOnTable(const Game& g, const Card& card) {
  // Cards turn and sink but never move across the table.
  const long col = std::lround((g.engine.EntityX(card.entity, 0) - kColumnZeroX) / kSpacing);
  const long row = std::lround((kRowZeroZ - g.engine.EntityZ(card.entity, 0)) / kSpacing);
  if (col < 1 || col > kColumns || row < 1 || row > kRows) return {};
  return {static_cast<std::uint8_t>(kRows - row), static_cast<std::uint8_t>(kColumns - col)};
}

void removeCardAt(Game& g, std::uint8_t position) {
  g.engine.FreeEntity(g.cards[position].entity);
  for (std::size_t k = position; k + 2 <= g.cardCount; ++k) g.cards[k] = g.cards[k + 1];
  --g.cardCount;
  g.cards.resize(g.cardCount + 1u);
}

void removeAllCards(Game& g) {
  if (g.cardCount == 0) return;
  for (std::size_t i = 0; i < g.cardCount; ++i) g.engine.FreeEntity(g.cards[i].entity);
  g.cards.resize(1);
  g.cardCount = 0;
}
