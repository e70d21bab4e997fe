// The game's view for tests: a 1024x768 window, a camera at (0, 5, 0) looking straight down at the origin.
#pragma once

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "test_pictures/view.h"

namespace engine::testing {

inline constexpr float kWidth = 1024.0f;
inline constexpr float kHeight = 768.0f;

// Sets up the view; returns the camera.
inline Handle setUpGameView(Engine& engine) {
  engine.Graphics3D(1024, 768, 0, 0, 60);
  const Handle camera = engine.CreateCamera();
  engine.CameraRange(camera, 0.1f, 1000.0f);
  engine.CameraViewport(camera, 0, 0, 1024, 768);
  engine.PositionEntity(camera, 0, 5, 0);
  const Handle pivot = engine.CreatePivot();
  engine.PointEntity(camera, pivot, 0);
  engine.FreeEntity(pivot);
  return camera;
}

// Where a world point shows in that view, in pixels from the window's top-left.
inline glm::vec2 gameViewPixel(const glm::vec3& world) {
  const test_support::WindowPoint p = test_support::windowPoint(world.x, world.y, world.z);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

}  // namespace engine::testing
