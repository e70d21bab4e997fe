// What the normal layer covers: where the backdrop must still be drawn, and which items need no depth test.
#include "engine/layer_cover.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

DrawItem item(Mesh mesh, glm::mat4 clipFromModel, Layer layer = Layer::Normal) {
  DrawItem drawn;
  drawn.mesh = mesh;
  drawn.layer = layer;
  drawn.clipFromModel = clipFromModel;
  return drawn;
}

// The quad's corners at (±half, ±half) of the clip space, moved by (x, y), turned by `degrees` on screen.
DrawItem square(float half, float x = 0.0f, float y = 0.0f, float degrees = 0.0f) {
  glm::mat4 clip = glm::translate(glm::mat4(1.0f), {x, y, 0.0f});
  clip = glm::rotate(clip, glm::radians(degrees), {0.0f, 0.0f, 1.0f});
  return item(Mesh::Quad, glm::scale(clip, {half, half, 1.0f}));
}

// A cube four units in front of a camera as the engine's: left-handed, 90 degrees across, w = z.
DrawItem cube(float x = 0.0f) {
  const float near = 0.1f;
  const float far = 100.0f;
  glm::mat4 projection(0.0f);
  projection[0][0] = 1.0f;
  projection[1][1] = 1.25f;
  projection[2][2] = (far + near) / (far - near);
  projection[2][3] = 1.0f;
  projection[3][2] = -2.0f * far * near / (far - near);
  return item(Mesh::Cube, projection * glm::translate(glm::mat4(1.0f), {x, 0.0f, 4.0f}));
}

LayerCover coverOf(const std::vector<DrawItem>& items) {
  Frame frame;
  frame.items = items;
  return layerCover(frame, kWidth, kHeight);
}

std::size_t at(int x, int y) { return static_cast<std::size_t>(y * kWidth + x); }

// How many of the cover's pieces hold each pixel, row by row from the bottom.
std::vector<int> piecesOver(const LayerCover& cover) {
  std::vector<int> count(kWidth * kHeight, 0);
  for (const geometry::PixelRect& piece : cover.showing) {
    for (int y = piece.y; y < piece.y + piece.height; ++y) {
      for (int x = piece.x; x < piece.x + piece.width; ++x) ++count[at(x, y)];
    }
  }
  return count;
}

// Whether a pixel centre lies inside the axis-aligned box from (x0, y0) to (x1, y1), in pixels.
bool inside(int x, int y, float x0, float y0, float x1, float y1) {
  const float cx = static_cast<float>(x) + 0.5f;
  const float cy = static_cast<float>(y) + 0.5f;
  return cx > x0 && cx < x1 && cy > y0 && cy < y1;
}

struct HoleCase {
  const char* what;
  std::vector<DrawItem> items;
  // The pixels no piece may hold lie inside this box (in pixels); how many of them there are at least.
  float x0, y0, x1, y1;
  int leastHidden;
};

// The pieces never overlap, and leave out only pixels well inside a face turned to the camera.
TEST(LayerCover, ThePiecesLeaveOutOnlyWhatAFaceSurelyCovers) {
  const HoleCase cases[] = {
      // Corners at pixels 25 and 75 across, 20 and 60 up; a pixel in from each edge.
      {"a square facing the camera", {square(0.5f)}, 25, 20, 75, 60, 48 * 38},
      {"a square beyond the far plane",
       {item(Mesh::Quad, glm::translate(glm::mat4(1.0f), {0, 0, 2}))},
       0,
       0,
       0,
       0,
       0},
      {"a square turned away, so culled",
       {item(Mesh::Quad, glm::scale(glm::mat4(1.0f), {-0.5f, 0.5f, 1.0f}))},
       0,
       0,
       0,
       0,
       0},
      {"a square too slanted on screen", {square(0.5f, 0, 0, 45.0f)}, 0, 0, 0, 0, 0},
      {"a square too small to be worth a hole", {square(0.1f)}, 0, 0, 0, 0, 0},
      {"a square partly off the viewport", {square(0.5f, 0.8f, 0.0f)}, 65, 20, 115, 60, 34 * 38},
      {"items behind or over everything",
       {item(Mesh::Quad, glm::mat4(1.0f), Layer::Behind), item(Mesh::Quad, glm::mat4(1.0f), Layer::Over)},
       0,
       0,
       0,
       0,
       0},
      // The near face at z = 3: a third of the way out across, 1.25 thirds up and down: 50 / 3 pixels each.
      {"a cube's near face in perspective",
       {cube()},
       50 - 50 / 3.0f,
       40 - 50 / 3.0f,
       50 + 50 / 3.0f,
       40 + 50 / 3.0f,
       32 * 32},
  };
  for (const HoleCase& c : cases) {
    const LayerCover cover = coverOf(c.items);
    const std::vector<int> count = piecesOver(cover);
    int hidden = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int n = count[at(x, y)];
        ASSERT_LE(n, 1) << c.what << " at " << x << ", " << y;
        if (n == 1) continue;
        ++hidden;
        ASSERT_TRUE(inside(x, y, c.x0 + 0.5f, c.y0 + 0.5f, c.x1 - 0.5f, c.y1 - 0.5f))
            << c.what << " at " << x << ", " << y;
      }
    }
    EXPECT_GE(hidden, c.leastHidden) << c.what;
  }
}

struct AloneCase {
  const char* what;
  std::vector<DrawItem> items;
  std::vector<bool> alone;
};

TEST(LayerCover, AnItemIsAloneWhenNoOtherReachesItsPixels) {
  glm::mat4 behindCamera = glm::scale(glm::mat4(1.0f), {0.1f, 0.1f, -0.5f});
  behindCamera[3][3] = -1.0f;  // w < 0 at every corner
  const AloneCase cases[] = {
      {"two squares apart", {square(0.2f, -0.5f), square(0.2f, 0.5f)}, {true, true}},
      {"two squares overlapping", {square(0.3f, -0.1f), square(0.3f, 0.1f)}, {false, false}},
      {"two diamonds whose boxes meet but not their outlines",
       {square(0.3f, -0.2f, -0.2f, 45.0f), square(0.3f, 0.25f, 0.25f, 45.0f)},
       {true, true}},
      {"cubes side by side, their sides in perspective", {cube(-2.2f), cube(2.2f)}, {true, true}},
      {"a square behind the camera reaches anywhere",
       {square(0.2f, -0.5f), item(Mesh::Quad, behindCamera)},
       {false, false}},
      {"an item behind everything is no other's",
       {square(0.5f), item(Mesh::Quad, glm::mat4(1.0f), Layer::Behind)},
       {true, false}},
  };
  for (const AloneCase& c : cases) {
    const LayerCover cover = coverOf(c.items);
    EXPECT_EQ(cover.alone, c.alone) << c.what;
    const bool anyNormalNotAlone = [&] {
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (c.items[i].layer == Layer::Normal && !c.alone[i]) return true;
      }
      return false;
    }();
    EXPECT_EQ(cover.depthTested, anyNormalNotAlone) << c.what;
  }
}

}  // namespace
}  // namespace engine
