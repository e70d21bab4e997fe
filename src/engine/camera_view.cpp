// A camera's projection and its rays through pixels.
#include "camera_view.h"

namespace engine {

geometry::PixelRect cameraViewport(const Entity& camera, int pictureWidth, int pictureHeight) {
  // Only the width is tested, so a caller must rule out a zero height before dividing by it.
  if (camera.viewport.width > 0) return camera.viewport;
  return {0, 0, pictureWidth, pictureHeight};
}

glm::mat4 cameraProjection(const Entity& camera, const geometry::PixelRect& viewport) {
  const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  const float n = camera.nearDistance;
  const float f = camera.farDistance;
  glm::mat4 projection(0.0f);
  projection[0][0] = 1.0f;  // 90 degrees across: x / z spans -1..1
  // For 640x480 the aspect is 1.333, so y / z = 0.75 lands on the top edge.
  projection[1][1] = aspect;
  // With w = z, depth n gives -n / n = -1 and f gives f / f = 1; n and f must differ.
  projection[2][2] = (f + n) / (f - n);
  projection[2][3] = 1.0f;
  projection[3][2] = -2.0f * f * n / (f - n);
  return projection;
}

Ray cameraRay(const glm::mat4& cameraFrame, const geometry::PixelRect& viewport, float x, float y) {
  const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  const float across = 2.0f * x / static_cast<float>(viewport.width) - 1.0f;
  const float up = 2.0f * y / static_cast<float>(viewport.height) - 1.0f;
  // Dividing by aspect undoes the projection's y scale.
  const glm::vec3 direction(across, up / aspect, 1.0f);
  // The mat3 drops the translation, so the direction is not shifted by the camera's position.
  return {glm::vec3(cameraFrame[3]), glm::mat3(cameraFrame) * direction};
}

}  // namespace engine
