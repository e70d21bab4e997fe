// The frame drawn round the focused button or card: a light line next to the item inside a dark one, so one
// of them stands out on any picture. Boxes hung on the item, so the frame turns with a card and sits beside
// its face, never over it.
#include "focus_mark.h"

#include "board/card_focus.h"
#include "menu/button_focus.h"

namespace {

// Each line's width in world units: at the cards' height, 3.9 pixels of the 1024x768 picture from the
// start-up camera, still 2.1 with the camera zoomed out to twice its distance; both lines fit in the gap
// between two cards.
constexpr float kLineWidth = 0.045f;

struct MarkTarget {
  Handle item = 0;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  float scaleZ = 0.0f;
};

MarkTarget focusedItem(Game& g) {
  if (!g.focus.shown) return {};
  if (g.buttonCount > 0) {
    const MenuButton* button = focusedButton(g);
    if (button == nullptr) return {};
    return {button->entity, button->scaleX, button->scaleY, button->scaleZ};
  }
  if (g.screenState != ScreenState::GameScreen) return {};
  const std::uint8_t card = focusedCard(g);
  if (card == kNone) return {};
  return {g.cards[card].entity, kCardScaleX, kCardScaleY, kCardScaleZ};
}

// Whether the item still lives: freeing an item frees the boxes hung on it.
bool stillShown(const Game& g, Handle item) {
  for (std::size_t i = 0; i < g.buttonCount; ++i) {
    if (g.buttons[i].entity == item) return true;
  }
  for (std::size_t i = 0; i < g.cardCount; ++i) {
    if (g.cards[i].entity == item) return true;
  }
  return false;
}

void takeMarkAway(Game& g) {
  FocusMark& mark = g.focus.mark;
  if (mark.item != 0 && stillShown(g, mark.item)) {
    for (const Handle box : mark.boxes) g.engine.FreeEntity(box);
  }
  mark.item = 0;
  mark.boxes.fill(0);
}

Handle box(Game& g, Handle item, Handle texture, float x, float z, float scaleX, float scaleY, float scaleZ) {
  engine::Engine& e = g.engine;
  const Handle entity = e.CreateCube(item);
  // No texture draws white.
  if (texture != 0) e.EntityTexture(entity, texture, 0, 0);
  e.PositionEntity(entity, x, 0.0f, z, 0);
  e.ScaleEntity(entity, scaleX, scaleY, scaleZ, 0);
  return entity;
}

void hangMark(Game& g, const MarkTarget& target) {
  FocusMark& mark = g.focus.mark;
  // A texture made blank is black.
  if (mark.darkTexture == 0) mark.darkTexture = g.engine.CreateTexture(1, 1, 0, 1);
  mark.item = target.item;
  std::size_t next = 0;
  for (int line = 0; line < 2; ++line) {
    const Handle texture = line == 0 ? 0 : mark.darkTexture;
    const float inner = kLineWidth * static_cast<float>(line);
    const float middle = inner + kLineWidth / 2.0f;
    const float half = kLineWidth / 2.0f;
    // The sides run the line's whole length, the ends between them.
    for (const float side : {-1.0f, 1.0f}) {
      mark.boxes[next++] = box(g, target.item, texture, side * (target.scaleX + middle), 0.0f, half,
                               target.scaleY, target.scaleZ + inner + kLineWidth);
      mark.boxes[next++] = box(g, target.item, texture, 0.0f, side * (target.scaleZ + middle),
                               target.scaleX + inner, target.scaleY, half);
    }
  }
}

}  // namespace

void placeFocusMark(Game& g) {
  const MarkTarget target = focusedItem(g);
  if (target.item == g.focus.mark.item) return;
  takeMarkAway(g);
  if (target.item != 0) hangMark(g, target);
}
