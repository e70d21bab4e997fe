// Finding the nearest pickable entity a ray meets, triangle by triangle, on the CPU.
#pragma once

#include "camera_view.h"
#include "entity_store.h"

namespace engine {

// The pickable cube or sprite whose triangles the ray meets first in front of its origin; 0 for none.
Handle pickEntity(const EntityStore& store, const glm::mat4& cameraFrame, const Ray& ray);

}  // namespace engine
