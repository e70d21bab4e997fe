// The two shapes the engine draws and picks: the cube and the sprite's square, as triangle lists.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

namespace engine {

enum class Mesh : std::uint8_t { Cube, Quad };

// uv (0, 0) is the picture's top-left corner, (1, 1) its bottom-right.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// A flat face of a mesh: the picture's right and up run along right and up, each half the face's extent.
struct MeshFace {
  glm::vec3 centre;
  glm::vec3 normal;
  glm::vec3 right;
  glm::vec3 up;
};

// Triangles wound counter-clockwise as seen from outside.
// Cube: edge 2, centred; each face shows the whole picture upright when seen from outside with the
// face's up direction at the top: +y for the sides, +z for the top face, -z for the bottom face.
// Quad: edge 2, centred, facing -z (towards a camera it is aligned with), picture up along +y.
std::span<const Vertex> meshVertices(Mesh mesh);

// A face's corners, counter-clockwise seen from outside from the picture's bottom-left: its two triangles
// are corners 0, 1, 2 and 0, 2, 3.
std::array<glm::vec3, 4> faceCorners(const MeshFace& face);

// The faces of the mesh, in the order of their triangles (six vertices each).
std::span<const MeshFace> meshFaces(Mesh mesh);

}  // namespace engine
