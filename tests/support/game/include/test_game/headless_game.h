// A whole game running headless through the real engine and the game's own frame, its mouse, keys and clock
// fed through the window's messages and the frame's gathering as a player's are.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "test_game/null_renderer.h"
#include "test_game/state_printing.h"
#include "test_input/driven_window.h"
#include "test_pictures/view.h"

struct ScreenPoint {
  int x;
  int y;
};

// Points are the drawable's pixels; in a window of the picture's size, the backend's own, they are the
// picture's as well.
// Input given between two frames reaches the game as a player's would: each frame first gathers what came
// since the last one was presented, then does its work and is presented in turn, all on the test's thread.
class HeadlessGame : public test_input::DrivenWindow {
 public:
  // decoder may be empty: every picture is then the engine's placeholder, which the logic never notices.
  // Every frame is built as for the window and handed to a renderer that draws nothing.
  explicit HeadlessGame(engine::PictureDecoder decoder = {}, std::string pictureRoot = "")
      : engine_(strictConfig(std::move(decoder), std::move(pictureRoot))), game(engine_, platform) {
    // The window opens under the pointer, at its top-left corner, and gets focus with the first gathering.
    queue({test_input::message(Kind::FocusGained), test_input::move(0, 0)});
  }

  // Start-up and the window's first two frames: the first gathers no input, and the one presented after it
  // brings focus and the pointer; the second's is the first to sample the keys.
  void start() {
    startUp(game);
    frame(2);
  }

  // The game's own frames: each first gathers the input given since the last one was presented.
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

  // Off the window, the pointer leaves it.
  void moveTo(ScreenPoint p) {
    const geometry::PixelSize window = backend.drawable;
    const bool over = p.x >= 0 && p.x < window.width && p.y >= 0 && p.y < window.height;
    queue({over ? test_input::move(p.x, p.y) : test_input::message(Kind::PointerLeave)});
  }
  // Buttons by bit: 0 left, 1 right, 2 middle.
  void pressButton(int bit) { queue({test_input::button(Kind::ButtonDown, bit)}); }
  void releaseButton(int bit) { queue({test_input::button(Kind::ButtonUp, bit)}); }
  void pressLeft() { pressButton(0); }
  void releaseLeft() { releaseButton(0); }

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

  // Held on the keyboard; the next frame's gathering samples it.
  void holdKey(int scancode) { backend.held[static_cast<std::size_t>(scancode)] = true; }
  void releaseKey(int scancode) { backend.held[static_cast<std::size_t>(scancode)] = false; }
  void pressKeyForOneFrame(int scancode) {
    holdKey(scancode);
    frame();
    releaseKey(scancode);
  }
  // A navigation key's press, delivered by the next flip; repeat as the system's key repeat makes them.
  void pressNav(platform::NavKey key, bool repeat = false) { queue({test_input::navPress(key, repeat)}); }
  // One message per notch; positive notches roll away from the user.
  void rollWheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i) queue({test_input::wheel(notches > 0 ? 1 : -1)});
  }
  // On top of the one step each frame's swap moves it.
  void advanceClock(double seconds) { backend.advanceClock(seconds); }

  std::vector<ButtonName> buttonNames() const {
    std::vector<ButtonName> names;
    for (std::size_t i = 0; i < game.buttonCount; ++i) names.push_back(game.buttons[i].name);
    return names;
  }

  const engine::Engine& engine() const { return engine_; }
  engine::Engine& engine() { return engine_; }

 private:
  using Kind = platform::InputEvent::Kind;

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
