// Where a layer's items can reach on screen: the rectangle the renderer depth-tests the backdrop in.
#include "engine/layer_bounds.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {
namespace {

DrawItem quad(Layer layer, glm::mat4 clipFromModel) {
  DrawItem item;
  item.mesh = Mesh::Quad;
  item.layer = layer;
  item.clipFromModel = clipFromModel;
  return item;
}

// The quad's corners at (±half, ±half) of the clip space, moved by (x, y).
glm::mat4 square(float half, float x = 0.0f, float y = 0.0f) {
  return glm::scale(glm::translate(glm::mat4(1.0f), {x, y, 0.0f}), {half, half, 1.0f});
}

struct Case {
  const char* what;
  std::vector<DrawItem> items;
  geometry::PixelRect expected;  // in a 100x80 viewport, counted from its bottom-left corner
};

TEST(LayerBounds, HoldsEveryPixelTheLayerCanCoverAndNoMore) {
  glm::mat4 behindCamera = square(0.5f);
  behindCamera[3][3] = -1.0f;  // w < 0 at every corner
  const Case cases[] = {
      {"no item in the layer", {quad(Layer::Behind, square(1.0f))}, {}},
      // Corners at pixels 25 and 75 across, 20 and 60 up: a pixel more on each side.
      {"one square", {quad(Layer::Normal, square(0.5f))}, {24, 19, 52, 42}},
      {"two items together",
       {quad(Layer::Normal, square(0.12f, -0.55f, -0.55f)), quad(Layer::Normal, square(0.12f, 0.55f, 0.55f))},
       {15, 12, 70, 56}},
      {"kept inside the viewport", {quad(Layer::Normal, square(0.5f, 0.9f, -0.9f))}, {69, 0, 31, 25}},
      {"reaching behind the camera", {quad(Layer::Normal, behindCamera)}, {0, 0, 100, 80}},
  };
  for (const Case& c : cases) {
    Frame frame;
    frame.items = c.items;
    EXPECT_EQ(layerBounds(frame, Layer::Normal, 100, 80), c.expected) << c.what;
  }
}

// A cube's corners all count, not only those of the face towards the camera.
TEST(LayerBounds, CountsEveryCornerOfACube) {
  Frame frame;
  DrawItem cube = quad(Layer::Normal, glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
                                          glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -4.0f}));
  cube.mesh = Mesh::Cube;
  frame.items = {cube};
  // The near face (z = -3) reaches a third of the way out: 33.3 to 66.7 across, 26.7 to 53.3 up.
  EXPECT_EQ(layerBounds(frame, Layer::Normal, 100, 80), (geometry::PixelRect{32, 25, 36, 30}));
}

}  // namespace
}  // namespace engine
