// What the renderer is handed: drawing order and layers, projection, picture orientation, shading directions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/mesh.h"
#include "game_view.h"
#include "recording_renderer.h"

namespace engine {
namespace {

using testing::gameViewPixel;
using testing::Recording;

// Pixel (from the window's top-left) where a point of the item's mesh shows.
glm::vec2 pixelOf(const DrawItem& item, const glm::vec3& point) {
  // Dividing by w brings x and y into -1..1, which is then scaled to the window. The y axis is
  // flipped because clip space grows upwards while pixels count downwards. For example, x/w = 0.5
  // gives 1.5 * 0.5 * 1024 = 768.
  const glm::vec4 clip = item.clipFromModel * glm::vec4(point, 1.0f);
  return {(clip.x / clip.w + 1.0f) * 0.5f * testing::kWidth,
          (1.0f - clip.y / clip.w) * 0.5f * testing::kHeight};
}

// A corner that no vertex matches keeps (-1, -1), which makes the edge checks in the orientation
// test fail rather than pass on a stale position.
struct PictureCorners {
  glm::vec2 topLeft{-1.0f};
  glm::vec2 topRight{-1.0f};
  glm::vec2 bottomLeft{-1.0f};
};

// Where the picture's corners show on the face that looks most towards the camera.
PictureCorners cornersOnScreen(const DrawItem& item) {
  const auto vertices = meshVertices(item.mesh);
  std::size_t best = 0;
  // The mesh is a flat list with six vertices per face, so the first vertex's normal stands for
  // the whole face. The strict comparison keeps the earlier face on a tie.
  for (std::size_t face = 0; face < vertices.size(); face += 6) {
    if (glm::dot(vertices[face].normal, item.towardCamera) >
        glm::dot(vertices[best].normal, item.towardCamera)) {
      best = face;
    }
  }
  PictureCorners corners;
  for (std::size_t i = best; i < best + 6; ++i) {
    // The item's own transform is applied before matching, so a corner means a corner of the
    // picture, not of the face. A turned texture therefore moves the corners found here although
    // the vertices stay put.
    const glm::vec2 uv(item.uvTransform * glm::vec3(vertices[i].uv, 1.0f));
    const glm::vec2 pixel = pixelOf(item, vertices[i].position);
    if (glm::distance(uv, {0, 0}) < 1e-5f) corners.topLeft = pixel;
    if (glm::distance(uv, {1, 0}) < 1e-5f) corners.topRight = pixel;
    if (glm::distance(uv, {0, 1}) < 1e-5f) corners.bottomLeft = pixel;
  }
  return corners;
}

class FrameTest : public ::testing::Test {
 protected:
  // Returns a reference into the recording, so fetch it again after rendering once more instead of
  // holding on to the old one.
  const Frame& render() {
    engine_.RenderWorld();
    return recording_->frames.back();
  }
  // Searches the newest frame only, so render() must have run first. An entity without an item
  // throws, which fails the test with a clear message.
  const DrawItem& itemOf(Handle entity) {
    for (const DrawItem& item : recording_->frames.back().items) {
      if (item.entity == entity) return item;
    }
    throw std::runtime_error("entity not drawn");
  }
  // The cube reaches 1 unit from its centre before scaling, so this is a 2 x 0.2 x 2 slab whose
  // top lies at y = -0.9, 5.9 units below the camera.
  Handle card(float x, float z) {
    const Handle cube = engine_.CreateCube();
    engine_.ScaleEntity(cube, 1, 0.1f, 1);
    engine_.PositionEntity(cube, x, -1, z);
    engine_.EntityTexture(cube, picture_);
    return cube;
  }

  // Members initialise in declaration order: the engine needs the recording, and the camera and
  // picture need the engine. Keep them in this sequence.
  std::shared_ptr<Recording> recording_ = std::make_shared<Recording>();
  // The loader ignores the path and supplies a 2x2 picture, so the tests need no image files.
  Engine engine_{testing::recordingConfig(recording_, [](const std::string&, Picture& out) {
    out = {2, 2, {1, 2, 3, 4}};
    return true;
  })};
  Handle camera_ = testing::setUpGameView(engine_);
  Handle picture_ = engine_.LoadTexture("card.png", 1);
};

TEST_F(FrameTest, OrderDecidesLayersAndSequenceAndOnlyLiveShapesAreDrawn) {
  const Handle first = card(0, 0);
  const Handle backdrop = engine_.CreateSprite();
  // A higher order draws earlier: 10 puts the backdrop behind the cards although it was created
  // after the first one, and -1 puts the strip over everything. The two cards share the default
  // order and keep their creation sequence.
  engine_.EntityOrder(backdrop, 10);
  const Handle strip = engine_.CreateSprite(camera_);
  engine_.EntityOrder(strip, -1);
  const Handle second = card(3, 0);
  const Handle freed = card(-3, 0);
  engine_.CreatePivot();
  engine_.CreateLight(1);
  engine_.FreeEntity(freed);
  const Frame& frame = render();
  // Pivot, light and the freed card must add no items. Stopping here on a wrong count also keeps
  // the loop below from indexing past the end.
  ASSERT_EQ(frame.items.size(), 4u);
  const Handle expected[] = {backdrop, first, second, strip};
  const Layer layers[] = {Layer::Behind, Layer::Normal, Layer::Normal, Layer::Over};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(frame.items[i].entity, expected[i]) << i;
    EXPECT_EQ(frame.items[i].layer, layers[i]) << i;
  }
  EXPECT_EQ(frame.viewport.width, 1024);
  EXPECT_EQ(frame.viewport.height, 768);
  EXPECT_NE(itemOf(first).texture, 0u);
  EXPECT_EQ(itemOf(backdrop).texture, 0u);
}

TEST_F(FrameTest, WorldPointsShowWhereTheViewFormulaSays) {
  const Handle cube = engine_.CreateCube();
  engine_.PositionEntity(cube, 2, -1, 1.5f);
  render();
  // The cube is neither scaled nor turned, so an offset in its mesh equals the same offset in the
  // world. Corners at different heights also check that perspective depends on depth.
  for (const glm::vec3 offset : {glm::vec3(0), glm::vec3(1, 1, 1), glm::vec3(-1, 1, -1)}) {
    const glm::vec2 shown = pixelOf(itemOf(cube), offset);
    const glm::vec2 expected = gameViewPixel(glm::vec3(2, -1, 1.5f) + offset);
    EXPECT_NEAR(shown.x, expected.x, 1e-2f);
    EXPECT_NEAR(shown.y, expected.y, 1e-2f);
  }
}

TEST_F(FrameTest, CameraChildStripSitsAtTheTopRight) {
  const Handle strip = engine_.CreateSprite(camera_);
  engine_.MoveEntity(strip, 3.8f, 3.5f, 5.0f);
  engine_.ScaleSprite(strip, 1, 0.2f);
  render();
  const glm::vec2 topLeft = pixelOf(itemOf(strip), {-1, 1, 0});
  const glm::vec2 bottomRight = pixelOf(itemOf(strip), {1, -1, 0});
  // At depth 5 one unit covers 512 / 5 = 102.4 pixels. The left edge is 512 + (3.8 - 1) * 102.4 =
  // 798.7 and the top edge is 384 - (3.5 + 0.2) * 102.4 = 5.1.
  EXPECT_NEAR(topLeft.x, 798.7f, 0.5f);
  EXPECT_NEAR(topLeft.y, 5.1f, 0.5f);
  EXPECT_NEAR(bottomRight.x, 1003.5f, 0.5f);
  EXPECT_NEAR(bottomRight.y, 46.1f, 0.5f);
}

struct OrientationCase {
  const char* name;
  // Runs inside the test body with the fixture's engine, camera and picture, and returns the
  // entity whose picture is checked.
  std::function<Handle(Engine&, Handle camera, Handle picture)> make;
  bool upright;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages.
void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }

Handle flatCard(Engine& e, Handle picture) {
  const Handle cube = e.CreateCube();
  e.ScaleEntity(cube, 1, 0.1f, 1);
  e.PositionEntity(cube, 1, -1, 0.5f);
  e.EntityTexture(cube, picture);
  return cube;
}

const OrientationCase kOrientationCases[] = {
    {"TopFaceOfAnUnturnedCubeIsUpsideDown", [](Engine& e, Handle, Handle p) { return flatCard(e, p); },
     false},
    {"TopFaceWithThePictureTurned180IsUpright",
     [](Engine& e, Handle, Handle p) {
       e.RotateTexture(p, 180);
       return flatCard(e, p);
     },
     true},
    {"TopFaceOfACubeYawed180IsUpright",
     [](Engine& e, Handle, Handle p) {
       const Handle c = flatCard(e, p);
       e.RotateEntity(c, 0, 180, 0);
       return c;
     },
     true},
    {"BottomFaceOfACubeRolled180IsUpright",
     [](Engine& e, Handle, Handle p) {
       const Handle c = flatCard(e, p);
       // The roll brings the bottom face up, so cornersOnScreen picks a different face here than
       // in the yawed case.
       e.RotateEntity(c, 0, 0, 180);
       return c;
     },
     true},
    {"BottomFaceAfterRollingStepByStepIsUpright",
     [](Engine& e, Handle, Handle p) {
       const Handle c = flatCard(e, p);
       // Adds up 180 single-degree turns, so rounding drift must stay small enough for the edges
       // to remain level within 0.01 pixel.
       for (int step = 0; step < 180; ++step) e.TurnEntity(c, 0, 0, 1);
       return c;
     },
     true},
    {"SpriteIsUpright",
     [](Engine& e, Handle, Handle p) {
       const Handle s = e.CreateSprite();
       e.EntityTexture(s, p);
       e.ScaleSprite(s, 4.9f, 3.7f);
       return s;
     },
     true},
    {"CameraChildSpriteIsUpright",
     [](Engine& e, Handle camera, Handle p) {
       const Handle s = e.CreateSprite(camera);
       e.EntityTexture(s, p);
       e.MoveEntity(s, 3.8f, 3.5f, 5.0f);
       e.ScaleSprite(s, 1, 0.2f);
       return s;
     },
     true},
};

class OrientationTest : public FrameTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, PictureReadsAsExpectedOnScreen) {
  const Handle entity = GetParam().make(engine_, camera_, picture_);
  render();
  const PictureCorners c = cornersOnScreen(itemOf(entity));
  // Upright and unmirrored: the top edge runs left to right and the left edge top to bottom.
  const float direction = GetParam().upright ? 1.0f : -1.0f;
  // An upside-down picture is turned by 180 degrees, so both edges reverse together. A mirrored
  // one would reverse only one of them and fail in either mode. The 10 pixel margin rules out a
  // collapsed picture.
  EXPECT_GT((c.topRight.x - c.topLeft.x) * direction, 10.0f);
  EXPECT_NEAR(c.topRight.y, c.topLeft.y, 1e-2f);
  EXPECT_GT((c.bottomLeft.y - c.topLeft.y) * direction, 10.0f);
  EXPECT_NEAR(c.bottomLeft.x, c.topLeft.x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Faces, OrientationTest, ::testing::ValuesIn(kOrientationCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(FrameTest, FacesTowardsTheCameraAreKnownToTheRenderer) {
  const Handle unturned = card(0, 0);
  const Handle rolled = card(3, 0);
  // Directions are expected in the item's own space, so rolling the card turns the camera's
  // direction from +y to -y. Being 3 units off centre must not tilt it: the view direction counts,
  // not the line to the camera.
  engine_.RotateEntity(rolled, 0, 0, 180);
  const Handle sprite = engine_.CreateSprite();
  const Handle light = engine_.CreateLight(1);
  engine_.TurnEntity(light, 0, 10, 0);
  render();
  const auto expectNear = [](const glm::vec3& a, const glm::vec3& b) {
    EXPECT_LT(glm::distance(a, b), 1e-5f) << a.x << " " << a.y << " " << a.z;
  };
  expectNear(itemOf(unturned).towardCamera, {0, 1, 0});
  expectNear(itemOf(rolled).towardCamera, {0, -1, 0});
  expectNear(itemOf(sprite).towardCamera, {0, 0, -1});
  // The light shines along its +z turned by yaw 10; faces see it from the other way.
  const float s = std::sin(glm::radians(10.0f));
  const float c = std::cos(glm::radians(10.0f));
  // The yaw turns +z into (-s, 0, c), and the reverse is about (0.174, 0, -0.985). The card is
  // unturned, so its own axes match the world's.
  expectNear(itemOf(unturned).towardLight, {s, 0, -c});
}

TEST(FrameSampling, MipmapsOnlyWhereThePictureIsShownSmall) {
  struct Case {
    const char* name;
    int pictureSide;
    glm::vec3 scale;
    glm::vec3 angles;
    bool mipmaps;
    // Stays last with a default so that most cases can leave it out.
    int shownWidth = 1024;  // the 1024x768 picture fitted into a drawable at this width
  };
  // Cards at y = -1 are 2 * 512 / 5.9 = 174 pixels across in the picture; the fit scales that.
  const Case cases[] = {
      {"GameCard", 256, {1, 0.1f, 1}, {0, 0, 0}, false},
      {"TurnedGameCard", 256, {1, 0.1f, 1}, {0, 180, 0}, false},
      {"LargePictureOnACard", 512, {1, 0.1f, 1}, {0, 0, 0}, true},
      {"ShrunkenCard", 256, {0.3f, 0.1f, 0.3f}, {0, 0, 0}, true},
      {"FlatOnlyOneWay", 256, {1, 0.1f, 0.3f}, {0, 0, 0}, true},
      {"CardOnItsEdgeShowsAThinSide", 256, {1, 0.1f, 1}, {0, 0, 90}, true},
      {"LargePictureShownLarger", 512, {1, 0.1f, 1}, {0, 0, 0}, false, 1536},
      {"GameCardOnASmallScreen", 256, {1, 0.1f, 1}, {0, 0, 0}, false, 800},
      {"GameCardShownAtHalf", 256, {1, 0.1f, 1}, {0, 0, 0}, true, 512},
  };
  // What decides is picture pixels per shown pixel along the tighter direction. GameCard has 256 /
  // 174 = 1.5 and stays without mipmaps, LargePictureOnACard has 512 / 174 = 2.9 and uses them. At
  // width 1536 the card grows to 260 pixels, and 512 / 260 = 1.97 is still without.
  for (const Case& c : cases) {
    auto recording = std::make_shared<Recording>();
    const int side = c.pictureSide;
    EngineConfig config = testing::recordingConfig(recording, [side](const std::string&, Picture& out) {
      out = {side, side,
             std::vector<std::uint32_t>(static_cast<std::size_t>(side) * static_cast<std::size_t>(side))};
      return true;
    });
    const int shownHeight = c.shownWidth * 3 / 4;
    // The drawable is 100 pixels wider than the shown picture, so using its width instead of the
    // shown one would give a wrong scale. Capturing the case by reference is fine because the
    // engine ends with this loop pass.
    config.pictureFit = [&c, shownHeight] {
      return geometry::PictureFit{
          {c.shownWidth + 100, shownHeight}, {1024, 768}, {50, 0, c.shownWidth, shownHeight}};
    };
    Engine engine(std::move(config));
    testing::setUpGameView(engine);
    const Handle cube = engine.CreateCube();
    engine.ScaleEntity(cube, c.scale.x, c.scale.y, c.scale.z);
    engine.RotateEntity(cube, c.angles.x, c.angles.y, c.angles.z);
    engine.PositionEntity(cube, 1, -1, 1);
    engine.EntityTexture(cube, engine.LoadTexture("p.png", 1));
    engine.RenderWorld();
    EXPECT_EQ(recording->frames.back().items.at(0).useMipmaps, c.mipmaps) << c.name;
  }
}

TEST_F(FrameTest, BackdropAndStripAreSampledWithoutMipmaps) {
  // This engine records into the fixture's recording. The fixture's own engine does not render
  // here, so the last frame belongs to this one.
  Engine engine(testing::recordingConfig(recording_, [](const std::string&, Picture& out) {
    out = {1024, 768, std::vector<std::uint32_t>(1024 * 768)};
    return true;
  }));
  const Handle camera = testing::setUpGameView(engine);
  const Handle backdrop = engine.CreateSprite();
  engine.ScaleSprite(backdrop, 4.9f, 3.7f);
  engine.EntityTexture(backdrop, engine.LoadTexture("back.png", 1));
  const Handle strip = engine.CreateSprite(camera);
  engine.MoveEntity(strip, 3.8f, 3.5f, 5.0f);
  engine.ScaleSprite(strip, 0.1f, 0.02f);  // far smaller than its 256x32 pixels, and still no mipmaps to use
  engine.EntityTexture(strip, engine.CreateTexture(256, 32, 1, 1));
  engine.RenderWorld();
  for (const DrawItem& item : recording_->frames.back().items) EXPECT_FALSE(item.useMipmaps) << item.entity;
  // Without this count the loop above would also pass on an empty frame.
  EXPECT_EQ(recording_->frames.back().items.size(), 2u);
}

TEST(FrameDisplay, TheRendererGetsThePictureSizeAndWhereItShowsAskedEveryFrame) {
  auto recording = std::make_shared<Recording>();
  EngineConfig config = testing::recordingConfig(recording);
  geometry::PictureFit shown = geometry::fitPicture({1280, 1024}, {1024, 768});
  // Captured by reference, so the assignment between the two renders reaches the engine only if it
  // asks again for the second frame.
  config.pictureFit = [&shown] { return shown; };
  Engine engine(std::move(config));
  testing::setUpGameView(engine);
  engine.RenderWorld();
  shown = geometry::fitPicture({1280, 900}, {1024, 768});  // resized from outside
  engine.RenderWorld();
  ASSERT_EQ(recording->frames.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Frame& frame = recording->frames[i];
    EXPECT_EQ(frame.viewport, (geometry::PixelRect{0, 0, 1024, 768}))
        << "the camera stays in the picture's pixels";
  }
  // 1280 wide at 4:3 is 960 high, leaving (1024 - 960) / 2 = 32 above and below. In the second
  // frame the height of 900 limits the width to 1200, leaving 40 on each side.
  EXPECT_EQ(recording->frames[0].fit.shown, (geometry::PixelRect{0, 32, 1280, 960}));
  EXPECT_EQ(recording->frames[1].fit.shown, (geometry::PixelRect{40, 0, 1200, 900}));

  // Without a source the picture fills a drawable of its own size.
  auto plain = std::make_shared<Recording>();
  Engine unfitted(testing::recordingConfig(plain));
  testing::setUpGameView(unfitted);
  unfitted.RenderWorld();
  EXPECT_EQ(plain->frames.back().fit, geometry::fitPicture({1024, 768}, {1024, 768}));
}

TEST_F(FrameTest, NoCameraMeansAnEmptyFrameAndNoRendererMeansNoFrame) {
  card(0, 0);
  engine_.FreeEntity(camera_);
  // A frame is still handed over without a camera, but it has no items and a zero viewport,
  // although a card exists.
  const Frame& frame = render();
  EXPECT_TRUE(frame.items.empty());
  EXPECT_EQ(frame.viewport.width, 0);

  Engine headless({});
  testing::setUpGameView(headless);
  headless.CreateCube();
  headless.RenderWorld();  // nothing to draw with, and nothing breaks
  // The camera and the cube remain; setUpGameView frees its helper pivot.
  EXPECT_EQ(headless.liveEntityCount(), 2u);
}

}  // namespace
}  // namespace engine
