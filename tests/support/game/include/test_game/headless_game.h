// A whole game running headless through the real engine, with scripted mouse, keys and clock.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game_state.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "test_game/null_renderer.h"
#include "test_game/state_printing.h"
#include "test_pictures/view.h"

struct ScreenPoint {
  int x;
  int y;
};

class HeadlessGame {
 public:
  // decoder may be empty: every picture is then the engine's placeholder, which the logic never notices.
  // Every frame is built as for the window and handed to a renderer that draws nothing.
  explicit HeadlessGame(engine::PictureDecoder decoder = {}, std::string pictureRoot = "")
      : engine_(strictConfig(std::move(decoder), std::move(pictureRoot))), game(engine_, platform) {
    platform::InputState& in = platform.input();
    in.focus = true;
    in.inside = true;
    in.x = 0;
    in.y = 0;
  }

  void start() { startUp(game); }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) runFrame(game);
  }

  // Where a world point shows in the window, seen from the camera straight above the origin.
  ScreenPoint project(float x, float y, float z) const {
    const test_support::WindowPoint p = test_support::windowPoint(x, y, z, engine().EntityY(game.camera));
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  }
  ScreenPoint projectEntity(Handle entity, float topOffset) const {
    return project(engine().EntityX(entity), engine().EntityY(entity) + topOffset, engine().EntityZ(entity));
  }

  void moveTo(ScreenPoint p) {
    platform.input().x = p.x;
    platform.input().y = p.y;
    platform.input().inside = p.x >= 0 && p.x < 1024 && p.y >= 0 && p.y < 768;
  }
  void pressLeft() { platform.input().buttons |= 1; }
  void releaseLeft() { platform.input().buttons &= ~1; }

  // A press over the point in one frame, then a release in the next.
  void click(ScreenPoint p) {
    moveTo(p);
    pressLeft();
    frame();
    releaseLeft();
    frame();
  }
  // The button with this name, found in the live list; its top face is 0.1 above its centre.
  ScreenPoint buttonPoint(ButtonName name) const {
    for (std::size_t i = 0; i < game.buttonCount; ++i) {
      if (game.buttons[i].name == name) return projectEntity(game.buttons[i].entity, 0.1f);
    }
    return {-1000, -1000};
  }
  ScreenPoint cardPoint(int position) const {
    return projectEntity(game.cards[static_cast<std::size_t>(position)].entity, 0.1f);
  }

  void holdKey(int scancode) {
    backend.held[static_cast<std::size_t>(scancode)] = true;
    platform.input().keys[static_cast<std::size_t>(scancode)] = true;
  }
  void releaseKey(int scancode) {
    backend.held[static_cast<std::size_t>(scancode)] = false;
    platform.input().keys[static_cast<std::size_t>(scancode)] = false;
  }
  void pressKeyForOneFrame(int scancode) {
    holdKey(scancode);
    frame();
    releaseKey(scancode);
  }
  void rollWheel(int steps) { platform.input().wheel += steps; }
  void advanceClock(double seconds) { backend.now += seconds; }

  std::vector<ButtonName> buttonNames() const {
    std::vector<ButtonName> names;
    for (std::size_t i = 0; i < game.buttonCount; ++i) names.push_back(game.buttons[i].name);
    return names;
  }

  const engine::Engine& engine() const { return engine_; }
  engine::Engine& engine() { return engine_; }

  platform::HeadlessBackend backend;
  platform::Platform platform{backend};

 private:
  // Strict: a stale or wrong-kind handle in the game's logic fails the test instead of passing unseen.
  static engine::EngineConfig strictConfig(engine::PictureDecoder decoder, std::string pictureRoot) {
    engine::EngineConfig config;
    config.decoder = std::move(decoder);
    config.pictureRoot = std::move(pictureRoot);
    config.makeRenderer = test_support::nullRendererFactory();
    config.strict = true;
    return config;
  }

  engine::Engine engine_;

 public:
  Game game;
};
