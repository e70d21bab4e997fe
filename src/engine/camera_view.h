// A camera's projection (90 degrees across, height from the viewport's shape) and its rays through pixels.
#pragma once

#include <glm/glm.hpp>

#include "entity_store.h"

namespace engine {

// The camera's viewport, the whole picture when none was set.
geometry::PixelRect cameraViewport(const Entity& camera, int pictureWidth, int pictureHeight);

// Camera space to clip space: x right, y up, looking along +z; near maps to -1, far to +1.
glm::mat4 cameraProjection(const Entity& camera, const geometry::PixelRect& viewport);

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // not normalised
};

// The world ray from the camera through a viewport point: x from the left, y up from the bottom.
Ray cameraRay(const glm::mat4& cameraFrame, const geometry::PixelRect& viewport, float x, float y);

}  // namespace engine
