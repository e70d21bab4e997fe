// Euler angles in degrees to rotation matrices and back to aiming angles.
#include "rotation.h"

#include <cmath>

namespace engine {

// Exact at right angles, so turned faces stay axis-aligned and 180 degree turns are clean.
glm::vec2 sinCosDegrees(float degrees) {
  const float turn = std::fmod(degrees, 360.0f);
  if (turn == std::floor(turn) && static_cast<int>(turn) % 90 == 0) {
    switch ((static_cast<int>(turn) / 90 + 4) % 4) {
      case 0:
        return {0.0f, 1.0f};
      case 1:
        return {1.0f, 0.0f};
      case 2:
        return {0.0f, -1.0f};
      default:
        return {-1.0f, 0.0f};
    }
  }
  const float radians = glm::radians(turn);
  return {std::sin(radians), std::cos(radians)};
}

glm::mat3 rotationOf(const glm::vec3& angles) {
  const glm::vec2 p = sinCosDegrees(angles.x);
  const glm::vec2 y = sinCosDegrees(angles.y);
  const glm::vec2 r = sinCosDegrees(angles.z);
  // Columns are the images of the x, y and z axes.
  const glm::mat3 pitch({1, 0, 0}, {0, p.y, p.x}, {0, -p.x, p.y});
  const glm::mat3 yaw({y.y, 0, y.x}, {0, 1, 0}, {-y.x, 0, y.y});
  const glm::mat3 roll({r.y, r.x, 0}, {-r.x, r.y, 0}, {0, 0, 1});
  return yaw * pitch * roll;
}

glm::vec2 aimAngles(const glm::vec3& direction) {
  const float level = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  const float pitch = glm::degrees(std::atan2(-direction.y, level));
  // atan2 of a zero horizontal vector is taken as 180: a view straight down has world -z as its screen up.
  const float yaw = level == 0.0f ? 180.0f : glm::degrees(std::atan2(-direction.x, direction.z));
  return {pitch, yaw};
}

}  // namespace engine
