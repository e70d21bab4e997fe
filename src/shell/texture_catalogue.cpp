// The card and screen pictures loaded at start-up, and the backdrop sprite behind everything.
#include "shell/texture_catalogue.h"

std::string faceTextureName(int n) { return "cimerek\\vm" + std::to_string(n) + ".bmp"; }

std::string backTextureName(int n) { return "hatterek\\hatter" + std::to_string(n) + ".bmp"; }

std::string backdropTextureName(int n) {
  // There is no background numbered 0: the first one is the night sky.
  if (n == 0) return "vegyeskepek\\tejut.png";
  return "vegyeskepek\\trianon" + std::to_string(n) + ".png";
}

void loadTextures(Game& g) {
  engine::Engine& e = g.engine;
  int n = 0;
  for (Handle& face : g.faceTextures) face = e.LoadTexture(faceTextureName(n++), engine::kTextureColour);
  n = 0;
  for (Handle& back : g.backTextures) {
    back = e.LoadTexture(backTextureName(n++), engine::kTextureColour);
    e.RotateTexture(back, 180.0f);
  }
  n = 0;
  for (Handle& backdrop : g.backdropTextures)
    backdrop = e.LoadTexture(backdropTextureName(n++), engine::kTextureColour);
  g.currentBackTexture = g.backTextures[0];
  g.currentBackdropTexture = g.backdropTextures[0];
}

void createBackdrop(Game& g) {
  engine::Engine& e = g.engine;
  const Handle texture = g.currentBackdropTexture;
  g.backdropSprite = e.CreateSprite(0);
  e.EntityTexture(g.backdropSprite, texture, 0, 0);
  e.ScaleSprite(g.backdropSprite, 4.9f, 3.7f);
  e.EntityOrder(g.backdropSprite, 10);
}
