// The two shapes the engine draws and picks: the cube and the sprite's square, as triangle lists.
#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

enum class Mesh : std::uint8_t { Cube, Quad };

// uv (0, 0) is the picture's top-left corner, (1, 1) its bottom-right.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Triangles wound counter-clockwise as seen from outside.
// Cube: edge 2, centred; each face shows the whole picture upright when seen from outside with the
// face's up direction at the top: +y for the sides, +z for the top face, -z for the bottom face.
// Quad: edge 2, centred, facing -z (towards a camera it is aligned with), picture up along +y.
std::span<const Vertex> meshVertices(Mesh mesh);

}  // namespace engine
