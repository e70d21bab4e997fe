// The cube and quad triangle lists, built once from a table of faces.
#include "engine/mesh.h"

#include <array>

namespace engine {

namespace {

constexpr std::size_t kFaceVertices = 6;

// normal, up (where the picture's top points) and distance from the centre.
MeshFace face(const glm::vec3& normal, const glm::vec3& up, float offset) {
  // Seen from outside the face, its right is normal x up (left-handed coordinates).
  return {normal * offset, normal, glm::cross(normal, up), up};
}

const MeshFace kCubeFaces[] = {
    face({0, 1, 0}, {0, 0, 1}, 1), face({0, -1, 0}, {0, 0, -1}, 1), face({0, 0, -1}, {0, 1, 0}, 1),
    face({0, 0, 1}, {0, 1, 0}, 1), face({1, 0, 0}, {0, 1, 0}, 1),   face({-1, 0, 0}, {0, 1, 0}, 1),
};
const MeshFace kQuadFaces[] = {face({0, 0, -1}, {0, 1, 0}, 0)};

// The corners' places along the face's right and up, in faceCorners' order, and the two triangles' corners.
const glm::vec2 kCornerSteps[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr std::size_t kTriangleCorners[kFaceVertices] = {0, 1, 2, 0, 2, 3};

void addFace(const MeshFace& face, Vertex* out) {
  const auto corners = faceCorners(face);
  for (std::size_t i = 0; i < kFaceVertices; ++i) {
    const std::size_t corner = kTriangleCorners[i];
    const glm::vec2 c = kCornerSteps[corner];
    out[i].position = corners[corner];
    out[i].normal = face.normal;
    out[i].uv = {(c.x + 1.0f) * 0.5f, (1.0f - c.y) * 0.5f};
  }
}

template <std::size_t Faces>
std::array<Vertex, Faces * kFaceVertices> build(const MeshFace (&faces)[Faces]) {
  std::array<Vertex, Faces * kFaceVertices> vertices{};
  for (std::size_t f = 0; f < Faces; ++f) addFace(faces[f], &vertices[f * kFaceVertices]);
  return vertices;
}

}  // namespace

std::span<const Vertex> meshVertices(Mesh mesh) {
  static const auto cube = build(kCubeFaces);
  static const auto quad = build(kQuadFaces);
  if (mesh == Mesh::Cube) return cube;
  return quad;
}

std::array<glm::vec3, 4> faceCorners(const MeshFace& face) {
  std::array<glm::vec3, 4> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    corners[i] = face.centre + face.right * kCornerSteps[i].x + face.up * kCornerSteps[i].y;
  }
  return corners;
}

std::span<const MeshFace> meshFaces(Mesh mesh) {
  if (mesh == Mesh::Cube) return kCubeFaces;
  return kQuadFaces;
}

}  // namespace engine
