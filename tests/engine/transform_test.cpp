// Placing, turning, pointing and moving entities, and reading back what was set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/engine.h"

namespace engine {
namespace {

// Pins down the engine's axes and angles by where entities end up. Each case builds a small scene
// in a new engine and returns one entity, whose world position and angles are compared with the
// row. Together the cases say that an unturned entity looks along +z, that positive yaw swings
// ahead towards -x, positive pitch tips it down and positive roll lifts the right side. The
// separate tests at the end cover reading values back, writing them again and measuring distance.
struct TransformCase {
  const char* name;
  std::function<Handle(Engine&)> act;  // returns the entity to look at
  glm::vec3 world;                     // its world position afterwards
  // Relative to the parent, unlike the position: the sprite under the turned camera still has 0,
  // 0, 0 while the camera has 90, 180, 0.
  glm::vec3 angles;                    // its pitch, yaw and roll afterwards
};

void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

// The new pivot lies at the origin, so the camera at height 5 looks straight down. That direction
// leaves the yaw open, and the cases fix it at 180, which puts screen right at world -x and screen
// up at world -z.
Handle cameraAbovePivot(Engine& e, float roll = 0.0f) {
  const Handle camera = e.CreateCamera();
  e.PositionEntity(camera, 0, 5, 0);
  e.PointEntity(camera, e.CreatePivot(), roll);
  return camera;
}

const TransformCase kTransformCases[] = {
    {"PointStraightDownGivesPitch90Yaw180",
     [](Engine& e) { return cameraAbovePivot(e); },
     {0, 5, 0},
     {90, 180, 0}},
    {"PointKeepsTheGivenRoll", [](Engine& e) { return cameraAbovePivot(e, 30); }, {0, 5, 0}, {90, 180, 30}},
    {"MoveAheadAfterPointingGoesTowardsTheTarget",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       e.MoveEntity(camera, 0, 0, 1);
       return camera;
     },
     {0, 4, 0},
     {90, 180, 0}},
    {"MoveRightAndUpAfterPointingDownFollowsTheScreen",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       e.MoveEntity(camera, 1, 2, 0);  // screen right is world -x, screen up world -z
       return camera;
     },
     {-1, 5, -2},
     {90, 180, 0}},
    {"PointAtATargetOnTheSameSpotKeepsTheAngles",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       // Five ahead from height 5 lands on the origin, exactly where the next pivot is created.
       // With no direction to point in, the call changes nothing, so the roll of 30 is not taken
       // over either.
       e.MoveEntity(camera, 0, 0, 5);
       e.PointEntity(camera, e.CreatePivot(), 30);
       return camera;
     },
     {0, 0, 0},
     {90, 180, 0}},
    {"PointAtATargetAHairAwayKeepsTheAngles",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       const Handle target = e.CreatePivot();
       // Not quite the same spot, but too near to give a direction. If the tiny offset counted,
       // the camera would swing level towards +x, to pitch 0 and yaw -90.
       e.PositionEntity(target, 1e-6f, 5, 0);
       e.PointEntity(camera, target);
       return camera;
     },
     {0, 5, 0},
     {90, 180, 0}},
    {"PointLevelTowardsPlusXThenMoveAhead",
     [](Engine& e) {
       const Handle target = e.CreatePivot();
       e.PositionEntity(target, 3, 0, 0);
       const Handle pivot = e.CreatePivot();
       // The target is level and towards +x, the opposite side from positive yaw, hence -90. The
       // move of 2 ahead then has to end at x = 2.
       e.PointEntity(pivot, target);
       e.MoveEntity(pivot, 0, 0, 2);
       return pivot;
     },
     {2, 0, 0},
     {0, -90, 0}},
    {"PositiveYawTurnsAheadTowardsMinusX",
     [](Engine& e) {
       const Handle p = e.CreatePivot();
       e.RotateEntity(p, 0, 90, 0);
       e.MoveEntity(p, 0, 0, 2);
       return p;
     },
     {-2, 0, 0},
     {0, 90, 0}},
    {"PositivePitchTipsAheadDown",
     [](Engine& e) {
       const Handle p = e.CreatePivot();
       e.RotateEntity(p, 90, 0, 0);
       e.MoveEntity(p, 0, 0, 1);
       return p;
     },
     {0, -1, 0},
     {90, 0, 0}},
    {"PositiveRollTurnsRightTowardsUp",
     [](Engine& e) {
       const Handle p = e.CreatePivot();
       e.RotateEntity(p, 0, 0, 90);
       e.MoveEntity(p, 1, 0, 0);
       return p;
     },
     {0, 1, 0},
     {0, 0, 90}},
    {"YawAppliesAfterPitch",
     [](Engine& e) {
       const Handle p = e.CreatePivot();
       e.RotateEntity(p, 90, 90, 0);  // nose down, then the yaw turns the local up from +z to -x
       // The order shows here: had the yaw come first, it would leave the local up unchanged, the
       // pitch would tip it to +z, and the entity would end at 0, 0, 1.
       e.MoveEntity(p, 0, 1, 0);
       return p;
     },
     {-1, 0, 0},
     {90, 90, 0}},
    {"TurnAddsToTheAnglesWithoutWrapping",
     [](Engine& e) {
       const Handle p = e.CreatePivot();
       e.RotateEntity(p, 10, 350, 20);
       // The angles are plain sums: 350 + 20 stays 370 instead of becoming 10, and 20 - 30 stays
       // -10.
       e.TurnEntity(p, 5, 20, -30);
       return p;
     },
     {0, 0, 0},
     {15, 370, -10}},
    {"CameraChildSpriteSitsInTheCameraAxes",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       const Handle sprite = e.CreateSprite(camera);
       // The sprite moves 3.8 right, 3.5 up and 5 ahead in the camera's axes. In the world that is
       // -3.8 in x, -3.5 in z and 5 down from height 5, so y is 0.
       e.MoveEntity(sprite, 3.8f, 3.5f, 5.0f);
       return sprite;
     },
     {-3.8f, 0, -3.5f},
     {0, 0, 0}},
    {"CameraChildSpriteFollowsTheCamera",
     [](Engine& e) {
       const Handle camera = cameraAbovePivot(e);
       const Handle sprite = e.CreateSprite(camera);
       e.MoveEntity(sprite, 3.8f, 3.5f, 5.0f);
       // The sprite must follow both kinds of move. This one lowers the camera to y = 4, and the
       // next shifts it to x = 1 at the height read back, so the sprite ends at x = 1 - 3.8 = -2.8
       // and y = 4 - 5 = -1.
       e.MoveEntity(camera, 0, 0, 1);
       e.PositionEntity(camera, 1, e.EntityY(camera), 0);
       return sprite;
     },
     {-2.8f, -1, -3.5f},
     {0, 0, 0}},
    {"ParentScaleLeavesChildrenAlone",
     [](Engine& e) {
       const Handle parent = e.CreateCube();
       // If children took over the scale, the child placed at x = 1 would show up at x = 3.
       e.ScaleEntity(parent, 3, 3, 3);
       const Handle child = e.CreatePivot(parent);
       e.PositionEntity(child, 1, 0, 0);
       return child;
     },
     {1, 0, 0},
     {0, 0, 0}},
    {"GlobalPositionUnderATurnedParent",
     [](Engine& e) {
       const Handle parent = e.CreatePivot();
       e.PositionEntity(parent, 10, 0, 0);
       e.RotateEntity(parent, 0, 90, 0);
       const Handle child = e.CreatePivot(parent);
       // The last argument makes the position a world one. Taken in the space of the parent, which
       // sits at x = 10 with a yaw of 90, the same numbers would end at 7, 0, 10.
       e.PositionEntity(child, 10, 0, 3, 1);
       return child;
     },
     {10, 0, 3},
     {0, 0, 0}},
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, EndsWhereExpected) {
  const TransformCase& c = GetParam();
  Engine engine({});
  const Handle entity = c.act(engine);
  constexpr float kTolerance = 1e-4f;
  // The second argument asks for the world position; without it, a child's position is read
  // relative to its parent.
  EXPECT_NEAR(engine.EntityX(entity, 1), c.world.x, kTolerance);
  EXPECT_NEAR(engine.EntityY(entity, 1), c.world.y, kTolerance);
  EXPECT_NEAR(engine.EntityZ(entity, 1), c.world.z, kTolerance);
  EXPECT_NEAR(engine.EntityPitch(entity), c.angles.x, kTolerance);
  EXPECT_NEAR(engine.EntityYaw(entity), c.angles.y, kTolerance);
  EXPECT_NEAR(engine.EntityRoll(entity), c.angles.z, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformTest, ::testing::ValuesIn(kTransformCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(TransformReadBack, RollStepsReadBackWithoutWrappingOrJumps) {
  Engine engine({});
  const Handle cube = engine.CreateCube();
  engine.RotateEntity(cube, 0, 0, 180);
  for (int step = 1; step <= 360; ++step) {
    // Each step builds on the value just read, so an angle wrapped or rebuilt from a rotation
    // would show as a jump. The roll runs from 180 up to 540.
    engine.RotateEntity(cube, 0, 0, engine.EntityRoll(cube) + 1);
    ASSERT_FLOAT_EQ(engine.EntityRoll(cube), 180.0f + static_cast<float>(step)) << "step " << step;
  }
}

TEST(TransformReadBack, WritingBackWhatWasReadChangesNothing) {
  Engine engine({});
  const Handle camera = engine.CreateCamera();
  engine.PositionEntity(camera, 1.5f, 5, -2);
  const Handle target = engine.CreatePivot();
  engine.PositionEntity(target, -3, 0, 4);
  engine.PointEntity(camera, target, 15);
  const float pitch = engine.EntityPitch(camera);
  const float yaw = engine.EntityYaw(camera);
  engine.RotateEntity(camera, pitch, yaw, engine.EntityRoll(camera));
  // Going ahead by exactly the distance reaches the target only if the angles written back still
  // aim at it, which the last check confirms.
  engine.MoveEntity(camera, 0, 0, engine.EntityDistance(camera, target));
  // Exact equality, not a tolerance: the angles must come back just as they were written.
  EXPECT_EQ(engine.EntityPitch(camera), pitch);
  EXPECT_EQ(engine.EntityYaw(camera), yaw);
  EXPECT_NEAR(engine.EntityDistance(camera, target), 0.0f, 1e-4f);
}

TEST(TransformReadBack, DistanceIsBetweenWorldPositions) {
  Engine engine({});
  const Handle camera = engine.CreateCamera();
  engine.PositionEntity(camera, 0, 5, 0);
  const Handle child = engine.CreatePivot(camera);
  // The child is at 3, 5, 4 in the world: 5 from the camera, as 9 + 16 = 25, and the root of 9 +
  // 25 + 16 = 50 from the origin. Distances between local positions would give 5 for the origin
  // too.
  engine.PositionEntity(child, 3, 0, 4);  // in the camera's space; the camera is unturned
  const Handle origin = engine.CreatePivot();
  EXPECT_FLOAT_EQ(engine.EntityDistance(camera, origin), 5.0f);
  EXPECT_FLOAT_EQ(engine.EntityDistance(child, camera), 5.0f);
  EXPECT_FLOAT_EQ(engine.EntityDistance(child, origin), std::sqrt(50.0f));
  EXPECT_FLOAT_EQ(engine.EntityX(child), 3.0f);
  EXPECT_FLOAT_EQ(engine.EntityY(child), 0.0f);
  // The same child read both ways: y is 0 in the camera's space and 5 in the world.
  EXPECT_FLOAT_EQ(engine.EntityY(child, 1), 5.0f);
}

}  // namespace
}  // namespace engine
