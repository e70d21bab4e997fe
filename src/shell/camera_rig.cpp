// The camera hanging above the table, its pivot and light, and the wheel zoom.
#include "camera_rig.h"

#include <cmath>

#include "game/picture_size.h"

void createCameraRig(Game& g) {
  engine::Engine& e = g.engine;
  g.camera = e.CreateCamera(0);
  e.CameraRange(g.camera, 0.1f, 1000.0f);
  e.CameraViewport(g.camera, 0, 0, kPictureWidth, kPictureHeight);
  g.pivot = e.CreatePivot(0);
  e.PositionEntity(g.camera, e.EntityX(g.pivot), 5.0f, e.EntityZ(g.pivot), 0);
  e.PointEntity(g.camera, g.pivot, 0.0f);
  g.light = e.CreateLight(1, 0);
  e.TurnEntity(g.light, 0.0f, 10.0f, 0.0f, 0);
  // Halves go to the even neighbour, as the default rounding mode does.
  g.initialDistance = static_cast<std::int32_t>(std::nearbyint(e.EntityDistance(g.camera, g.pivot)));
}

void zoomWithWheel(Game& g) {
  g.wheelDelta = g.mouseWheel - g.lastWheel;
  const float distance = g.engine.EntityDistance(g.camera, g.pivot);
  // Kept on purpose: the bound is tested before the step and the step is never shortened, so one whole
  // wheel step (or several that added up) can carry the camera past the bound.
  const bool outward = g.wheelDelta < 0 && distance < static_cast<float>(2 * g.initialDistance);
  const bool inward = g.wheelDelta > 0 && distance > static_cast<float>(g.initialDistance);
  // Kept on purpose: lastWheel stays, so refused motion keeps adding up.
  if (!outward && !inward) return;
  g.engine.MoveEntity(g.camera, 0.0f, 0.0f, static_cast<float>(g.wheelDelta) * 0.5f);
  g.engine.PointEntity(g.camera, g.pivot, 0.0f);
  g.lastWheel = g.mouseWheel;
}
