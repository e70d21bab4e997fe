// Finding the nearest pickable entity a ray meets, triangle by triangle, in world space.
#include "picking.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/mesh.h"
#include "world_space.h"

namespace engine {

namespace {

// Distance along the ray (in units of its direction) to the triangle, both sides counting.
std::optional<float> hitDistance(const Ray& ray, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // The Möller-Trumbore test: it solves origin + t * direction = a + u * edge1 + v * edge2,
  // leaving as soon as u or v falls outside the triangle.
  const glm::vec3 edge1 = b - a;
  const glm::vec3 edge2 = c - a;
  const glm::vec3 p = glm::cross(ray.direction, edge2);
  const float det = glm::dot(edge1, p);
  // Near zero the ray runs parallel to the triangle, or the triangle has no area, and the division
  // below would blow up. Taking the absolute value is what lets back faces count.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float inverse = 1.0f / det;
  const glm::vec3 s = ray.origin - a;
  const float u = glm::dot(s, p) * inverse;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const glm::vec3 q = glm::cross(s, edge1);
  const float v = glm::dot(ray.direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = glm::dot(edge2, q) * inverse;
  // Drops triangles behind the origin or touching it.
  if (t <= 0.0f) return std::nullopt;
  return t;
}

}  // namespace

Handle pickEntity(const EntityStore& store, const glm::mat4& cameraFrame, const Ray& ray) {
  Handle nearest = 0;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const Entity& entity : store.slots()) {
    // A slot whose handle is 0 holds no entity to pick, and 0 is also the answer for no hit.
    if (entity.handle == 0 || !entity.pickable) continue;
    if (entity.kind != EntityKind::Cube && entity.kind != EntityKind::Sprite) continue;
    const Mesh mesh = entity.kind == EntityKind::Cube ? Mesh::Cube : Mesh::Quad;
    const glm::mat4 toWorld = meshToWorld(store, entity, cameraFrame);
    const auto vertices = meshVertices(mesh);
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
      // Corners are moved to world space, where the ray is, so distances from different entities
      // compare directly whatever their scale.
      const glm::vec3 a(toWorld * glm::vec4(vertices[i].position, 1.0f));
      const glm::vec3 b(toWorld * glm::vec4(vertices[i + 1].position, 1.0f));
      const glm::vec3 c(toWorld * glm::vec4(vertices[i + 2].position, 1.0f));
      const auto t = hitDistance(ray, a, b, c);
      // Strictly less, so of two equally distant hits the one met earlier in slot order stays.
      if (t && *t < nearestDistance) {
        nearestDistance = *t;
        nearest = entity.handle;
      }
    }
  }
  return nearest;
}

}  // namespace engine
