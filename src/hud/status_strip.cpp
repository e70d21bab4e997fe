// The strip at the top right that shows tries, seconds and the way out of a game.
#include "hud/status_strip.h"

#include <algorithm>
#include <charconv>

std::string_view stripText(std::int32_t tries, std::int32_t seconds, StripTextBuffer& buffer) {
  char* at = buffer.data();
  char* const end = buffer.data() + buffer.size();
  const auto words = [&](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
  const auto number = [&](std::int32_t value) { at = std::to_chars(at, end, value).ptr; };
  words("Probak: ");
  number(tries);
  words(" Ido (mp): ");
  number(seconds);
  words(" Esc: ki");
  return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

void createStatusStrip(Game& g) {
  engine::Engine& e = g.engine;
  // The image and texture of a game that was left are kept and drawn into again, so nothing leaks.
  if (g.stripImage == 0) g.stripImage = g.platform.createImage(256, 32);
  g.stripSprite = e.CreateSprite(g.camera);
  e.MoveEntity(g.stripSprite, 3.8f, 3.5f, 5.0f);
  e.EntityOrder(g.stripSprite, -1);
  if (g.stripTexture == 0) g.stripTexture = e.CreateTexture(256, 32, 1, 1);
  e.EntityTexture(g.stripSprite, g.stripTexture, 0, 0);
  e.ScaleSprite(g.stripSprite, 1.0f, 0.2f);
}

void tickSeconds(Game& g) {
  if (g.now - g.lastTick < 1.0) return;
  ++g.elapsedSeconds;
  g.lastTick = g.now;
}

void drawStatusStrip(Game& g) {
  g.platform.fillBox(g.stripImage, 0, 0, 255, 31, kStripColour);
  StripTextBuffer text;
  g.platform.drawText(g.stripImage, 1, 4, stripText(g.tries, g.elapsedSeconds, text));
  g.engine.BufferToTex(g.stripTexture, g.platform.imagePixels(g.stripImage), 1);
}
