// The keyboard focus over the cards on the table: where it starts, where the arrows take it, and Enter or
// Space.
#include "board/card_focus.h"

#include <vector>

#include "board/dealing.h"
#include "board/turning.h"
#include "game/announcements.h"
#include "game/focus_moves.h"
#include "game/nav_presses.h"

namespace {

// A card that lies on the table and can take the focus, by its place.
struct PlacedCard {
  std::uint8_t position;
  TablePlace place;
};

bool readsBefore(TablePlace a, TablePlace b) { return a.row != b.row ? a.row < b.row : a.column < b.column; }

// The cards that lie on the table, sinking ones not counted, read from the top-left row by row.
std::vector<PlacedCard> cardsOnTable(const Game& g) {
  std::vector<PlacedCard> found;
  for (std::size_t i = 0; i < g.cardCount; ++i) {
    if (g.cards[i].turnState == TurnState::Vanishing) continue;
    const TablePlace place = placeOnTable(g, g.cards[i]);
    if (place == TablePlace{}) continue;
    auto at = found.begin();
    while (at != found.end() && readsBefore(at->place, place)) ++at;
    found.insert(at, {static_cast<std::uint8_t>(i), place});
  }
  return found;
}

int squaredDistance(TablePlace a, TablePlace b) {
  const int rows = a.row - b.row;
  const int columns = a.column - b.column;
  return rows * rows + columns * columns;
}

void moveFocus(Game& g, platform::NavKey key) {
  const std::uint8_t current = focusedCard(g);
  if (current == kNone) return;
  const std::vector<PlacedCard> cards = cardsOnTable(g);
  std::vector<ScreenSpot> spots;
  std::size_t from = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    spots.push_back({static_cast<float>(cards[i].place.column), static_cast<float>(cards[i].place.row)});
    if (cards[i].position == current) from = i;
  }
  const std::size_t to = focusStep(spots, from, key);
  if (to == from) return;
  g.focus.card = cards[to].place;
  sayCard(g, cards[to].place, g.cards[cards[to].position]);
}

}  // namespace

void focusFirstCard(Game& g) {
  const std::vector<PlacedCard> cards = cardsOnTable(g);
  g.focus.card = cards.empty() ? TablePlace{} : cards.front().place;
}

std::uint8_t focusedCard(Game& g) {
  const std::vector<PlacedCard> cards = cardsOnTable(g);
  if (g.focus.card == TablePlace{} && !cards.empty()) g.focus.card = cards.front().place;
  const PlacedCard* nearest = nullptr;
  for (const PlacedCard& card : cards) {
    if (card.place == g.focus.card) return card.position;
    // With the place gone, the nearest card; of equals, the first read.
    if (nearest == nullptr ||
        squaredDistance(card.place, g.focus.card) < squaredDistance(nearest->place, g.focus.card))
      nearest = &card;
  }
  if (nearest == nullptr) return kNone;
  g.focus.card = nearest->place;
  return nearest->position;
}

void pressCards(Game& g, std::uint32_t aimedAt) {
  runNavPresses(
      g, aimedAt, [&](platform::NavKey key) { moveFocus(g, key); },
      [&] {
        const std::uint8_t card = focusedCard(g);
        if (card != kNone) pickCard(g, g.cards[card].entity);
      });
}
