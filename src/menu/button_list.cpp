// The live buttons of the one screen or question on show, and the click rule that picks them.
#include "menu/button_list.h"

#include "game/picture_size.h"

void addButton(Game& g, ButtonName name, Handle texture, Vec3 position, Vec3 scale, ButtonTurn turn) {
  engine::Engine& e = g.engine;
  MenuButton& spare = g.buttons[g.buttonCount];
  spare.entity = e.CreateCube(0);
  spare.name = name;
  spare.scaleX = scale.x;
  spare.scaleY = scale.y;
  spare.scaleZ = scale.z;
  const Handle entity = spare.entity;
  e.EntityTexture(entity, texture, 0, 0);
  e.PositionEntity(entity, position.x, position.y, position.z, 0);
  if (turn == ButtonTurn::HalfYaw) e.RotateEntity(entity, 0.0f, 180.0f, 0.0f, 0);
  e.ScaleEntity(entity, scale.x, scale.y, scale.z, 0);
  e.EntityPickMode(entity, engine::kPickPolygon, engine::kPickObscures);
  ++g.buttonCount;
  g.buttons.resize(g.buttonCount + 1u);
}

void clearButtons(Game& g) {
  for (std::size_t i = 0; i < g.buttonCount; ++i) g.engine.FreeEntity(g.buttons[i].entity);
  g.buttons.resize(1);
  g.buttonCount = 0;
}

Handle loadButtonPicture(Game& g, const std::string& file) {
  const Handle texture = g.engine.LoadTexture(file, engine::kTextureColour);
  g.engine.RotateTexture(texture, 180.0f);
  return texture;
}

// Kept on purpose: column 0 is refused as well as the no-reading -1, and the height is not tested.
bool pointerPassesGuard(const Game& g) { return g.mouseX > 0 && g.mouseX < kPictureWidth; }

void pressPickAndStore(Game& g, const std::function<void(Handle picked)>& onPick) {
  const bool pressed = (g.mouseButtons & 1) != 0 && (g.prevButtons & 1) == 0;
  if (pressed) {
    const int windowY = kPictureHeight - g.mouseY;
    onPick(g.engine.CameraPick(g.camera, static_cast<float>(g.mouseX), static_cast<float>(windowY)));
  }
  g.prevButtons = g.mouseButtons;
}

void clickButtons(Game& g, const ButtonAction& act) {
  if (!pointerPassesGuard(g)) return;
  pressPickAndStore(g, [&](Handle picked) {
    for (std::size_t i = 0; i < g.buttonCount; ++i) {
      if (g.buttons[i].entity != picked) continue;
      // A copy: the action may clear the list under us.
      const ButtonName name = g.buttons[i].name;
      act(name, picked);
      return;
    }
  });
}

const MenuButton* findButton(const Game& g, std::initializer_list<ButtonName> names) {
  for (std::size_t i = 0; i < g.buttonCount; ++i) {
    for (ButtonName name : names) {
      if (g.buttons[i].name == name) return &g.buttons[i];
    }
  }
  return nullptr;
}
