// Picking by pixel in the game's view: the nearest pickable entity's true shape, nothing once freed.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/engine.h"
#include "game_view.h"

namespace engine {
namespace {

using testing::gameViewPixel;
using testing::kHeight;

class PickingTest : public ::testing::Test {
 protected:
  // A picked card like the game's: flat, pickable by its triangles.
  Handle card(float x, float y, float z) {
    const Handle cube = engine_.CreateCube();
    engine_.ScaleEntity(cube, 1, 0.1f, 1);
    engine_.PositionEntity(cube, x, y, z);
    engine_.EntityPickMode(cube, 2, 1);
    return cube;
  }
  // Picks at the pixel where the world point shows; CameraPick counts y up from the bottom.
  Handle pickAt(const glm::vec3& world) {
    const glm::vec2 pixel = gameViewPixel(world);
    return engine_.CameraPick(camera_, pixel.x, kHeight - pixel.y);
  }

  Engine engine_{EngineConfig{}};
  Handle camera_ = testing::setUpGameView(engine_);
};

TEST_F(PickingTest, NearestOfOverlappingCardsWinsAndFreedOnesAreGone) {
  const Handle upper = card(0, 0, 0);
  const Handle lower = card(1.5f, -1, 0.5f);
  // (0.8, 0.1, 0.3) is on the upper card's top; the lower card lies under it too.
  EXPECT_EQ(pickAt({0.8f, 0.1f, 0.3f}), upper);
  EXPECT_EQ(pickAt({2.2f, -0.9f, 0.5f}), lower);
  EXPECT_EQ(pickAt({-2.0f, 0.1f, 0.0f}), 0u);
  engine_.FreeEntity(upper);
  EXPECT_EQ(pickAt({0.8f, 0.1f, 0.3f}), lower);
  engine_.FreeEntity(lower);
  EXPECT_EQ(pickAt({2.2f, -0.9f, 0.5f}), 0u);
}

TEST_F(PickingTest, YCountsUpFromTheBottom) {
  const Handle near = card(0, 0, 2);  // world +z shows low on the screen
  const glm::vec2 pixel = gameViewPixel({0, 0.1f, 2});
  EXPECT_GT(pixel.y, 384.0f);
  EXPECT_EQ(engine_.CameraPick(camera_, pixel.x, kHeight - pixel.y), near);
  EXPECT_EQ(engine_.CameraPick(camera_, pixel.x, pixel.y), 0u);
}

TEST_F(PickingTest, APartialViewportCountsFromItsOwnCorners) {
  engine_.CameraViewport(camera_, 100, 50, 400, 300);  // its y counts down from the window's top
  const Handle centre = card(0, 0, 0);
  const Handle offCentre = card(-3, 0, 2);  // world -x shows right, +z low
  const auto pickAtPoint = [&](const glm::vec3& world) {
    const float d = 5.0f - world.y;
    const float x = 100.0f + 200.0f - 200.0f * world.x / d;
    const float yDown = 50.0f + 150.0f + 200.0f * world.z / d;
    return engine_.CameraPick(camera_, x, kHeight - yDown);
  };
  EXPECT_EQ(pickAtPoint({0, 0.1f, 0}), centre);
  EXPECT_EQ(pickAtPoint({-3, 0.1f, 2}), offCentre);
  EXPECT_EQ(pickAtPoint({-1.5f, 0.1f, 1}), 0u);  // between them
}

// The shapes a card takes: stretched along x or z, then stood on its side by a roll or turned by a yaw.
void wide(Engine& e, Handle c) { e.ScaleEntity(c, 2, 0.1f, 1); }
void deep(Engine& e, Handle c) { e.ScaleEntity(c, 1, 0.1f, 3); }
// Rolled 90 degrees the wide card stands up: 0.2 across, 4 tall, its top at y = 2.
void rolledWide(Engine& e, Handle c) {
  wide(e, c);
  e.RotateEntity(c, 0, 0, 90);
}
void yawedWide(Engine& e, Handle c) {
  wide(e, c);
  e.RotateEntity(c, 0, 90, 0);
}

struct ExtentCase {
  const char* name;
  void (*shape)(Engine&, Handle);
  glm::vec3 point;  // a world point on the line of sight
  bool hit;
};

void PrintTo(const ExtentCase& c, std::ostream* out) { *out << c.name; }

const ExtentCase kExtentCases[] = {
    {"WideCardInsideItsEnd", wide, {1.9f, 0.1f, 0}, true},
    {"WideCardPastItsEnd", wide, {2.1f, 0.1f, 0}, false},
    {"DeepCardInsideItsEnd", deep, {0, 0.1f, -2.9f}, true},
    {"DeepCardPastItsEnd", deep, {0, 0.1f, -3.1f}, false},
    {"RolledCardOnItsNarrowTop", rolledWide, {0.09f, 2, 0}, true},
    {"RolledCardBesideItsNarrowTop", rolledWide, {0.3f, 2, 0}, false},
    {"RolledCardNotWhereItLayBeforeTurning", rolledWide, {1.5f, 0.1f, 0}, false},
    {"YawedCardOverItsTurnedLength", yawedWide, {0, 0.1f, 1.9f}, true},
};

class PickExtentTest : public PickingTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(PickExtentTest, PicksByTheTrueShape) {
  const Handle cube = card(0, 0, 0);
  GetParam().shape(engine_, cube);
  EXPECT_EQ(pickAt(GetParam().point), GetParam().hit ? cube : 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PickExtentTest, ::testing::ValuesIn(kExtentCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(PickingTest, OnlyPickableEntitiesArePicked) {
  const Handle plain = engine_.CreateCube();  // never asked to be pickable
  engine_.PositionEntity(plain, 0, 2, 0);
  const Handle sprite = engine_.CreateSprite();
  engine_.PositionEntity(sprite, 0, 3, 0);
  const Handle below = card(0, 0, 0);
  EXPECT_EQ(pickAt({0.5f, 0.1f, 0.5f}), below);
  engine_.EntityPickMode(sprite, 2, 1);
  EXPECT_EQ(pickAt({0.5f, 0.1f, 0.5f}), sprite);
  engine_.EntityPickMode(sprite, 0, 0);
  EXPECT_EQ(pickAt({0.5f, 0.1f, 0.5f}), below);
}

TEST_F(PickingTest, PickableBillboardFacesTheCamera) {
  const Handle sprite = engine_.CreateSprite();  // lies flat under a camera looking down
  engine_.ScaleSprite(sprite, 2, 1);
  engine_.EntityPickMode(sprite, 2, 1);
  // Screen right is world -x and the sprite is 2 across; screen up is -z and it is 1 up.
  EXPECT_EQ(pickAt({-1.9f, 0, 0}), sprite);
  EXPECT_EQ(pickAt({0, 0, -0.9f}), sprite);
  EXPECT_EQ(pickAt({0, 0, -1.1f}), 0u);
}

TEST_F(PickingTest, NothingToPickWithoutACameraOrBehindIt) {
  card(0, 6, 0);  // above the camera, behind its view
  EXPECT_EQ(pickAt({0, 0, 0}), 0u);
  EXPECT_EQ(engine_.CameraPick(0, 512, 384), 0u);
  EXPECT_EQ(engine_.CameraPick(engine_.CreatePivot(), 512, 384), 0u);
}

}  // namespace
}  // namespace engine
