// The cube and quad triangle lists, built once from a table of faces.
#include "engine/mesh.h"

#include <array>

namespace engine {

namespace {

struct Face {
  glm::vec3 normal;
  glm::vec3 up;      // where the picture's top points
  float offset;      // distance of the face from the centre
};

constexpr int kFaceVertices = 6;

void addFace(const Face& face, Vertex* out) {
  // Seen from outside the face, its right is normal x up (left-handed coordinates).
  const glm::vec3 right = glm::cross(face.normal, face.up);
  const glm::vec2 corners[kFaceVertices] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < kFaceVertices; ++i) {
    const glm::vec2 c = corners[i];
    out[i].position = face.normal * face.offset + right * c.x + face.up * c.y;
    out[i].normal = face.normal;
    out[i].uv = {(c.x + 1.0f) * 0.5f, (1.0f - c.y) * 0.5f};
  }
}

std::array<Vertex, 6 * kFaceVertices> buildCube() {
  const Face faces[6] = {
      {{0, 1, 0}, {0, 0, 1}, 1},  {{0, -1, 0}, {0, 0, -1}, 1}, {{0, 0, -1}, {0, 1, 0}, 1},
      {{0, 0, 1}, {0, 1, 0}, 1},  {{1, 0, 0}, {0, 1, 0}, 1},   {{-1, 0, 0}, {0, 1, 0}, 1},
  };
  std::array<Vertex, 6 * kFaceVertices> cube{};
  for (int f = 0; f < 6; ++f) addFace(faces[f], &cube[f * kFaceVertices]);
  return cube;
}

std::array<Vertex, kFaceVertices> buildQuad() {
  std::array<Vertex, kFaceVertices> quad{};
  addFace({{0, 0, -1}, {0, 1, 0}, 0}, quad.data());
  return quad;
}

}  // namespace

std::span<const Vertex> meshVertices(Mesh mesh) {
  static const auto cube = buildCube();
  static const auto quad = buildQuad();
  if (mesh == Mesh::Cube) return cube;
  return quad;
}

}  // namespace engine
