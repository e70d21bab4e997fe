// Euler angles in degrees to rotation matrices and back to aiming angles (left-handed, y up, +z ahead).
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Angles kept as (pitch, yaw, roll). Positive pitch tips +z down, positive yaw turns +z towards -x,
// positive roll turns +x towards +y; applied roll first, then pitch, then yaw: Ry * Rx * Rz.
// (sin, cos) of an angle in degrees, exact at right angles.
glm::vec2 sinCosDegrees(float degrees);

glm::mat3 rotationOf(const glm::vec3& angles);

// Pitch and yaw that turn +z along the direction. A direction straight up or down gets yaw 180.
glm::vec2 aimAngles(const glm::vec3& direction);

}  // namespace engine
