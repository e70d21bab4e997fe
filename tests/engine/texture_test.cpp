// Loading pictures: the path cache, the log, path mapping, the placeholder, and texture pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "recording_renderer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recording;
using testing::recordingConfig;

// The low three bytes read the same with red and blue swapped, so comparing against this value
// doesn't depend on the channel order.
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

// A decoder that gives a 2x2 picture for every path but "missing", and remembers what it was asked.
struct FakeDecoder {
  // Held by shared pointer because the config and the engine work with copies of the decoder:
  // every copy appends to the one list the test reads afterwards.
  std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
  bool operator()(const std::string& path, Picture& out) const {
    asked->push_back(path);
    if (path.find("missing") != std::string::npos) return false;
    // Four different values, so a test can tell these pixels from another texture's and see their
    // order.
    out = {2, 2, {1, 2, 3, 4}};
    return true;
  }
};

// Sets no renderer factory, so tests using this config look only at what the decoder was asked and
// at the engine's own bookkeeping.
EngineConfig withDecoder(const FakeDecoder& decoder, std::string root) {
  EngineConfig config;
  config.decoder = decoder;
  config.pictureRoot = std::move(root);
  return config;
}

// Puts each texture on a cube in front of a camera and renders a frame, so the pictures reach the renderer.
void showAndRender(Engine& engine, std::initializer_list<Handle> textures) {
  // Freed again at the end, so repeated calls don't pile up cameras. The cubes stay alive, so a
  // later call shows the earlier textures again too.
  const Handle camera = engine.CreateCamera(0);
  for (Handle texture : textures) engine.EntityTexture(engine.CreateCube(0), texture, 0, 0);
  engine.RenderWorld();
  engine.FreeEntity(camera);
}

// Four loads name two pictures. The decoder is asked once per picture, with the root joined on and
// slashes turned forward, while handles are shared by all spellings of a path.
TEST(TextureLoading, SamePathGivesTheSameHandleWithoutDecodingAgain) {
  FakeDecoder decoder;
  Engine engine(withDecoder(decoder, "pics"));
  const Handle first = engine.LoadTexture("cards\\a.png", 1);
  const Handle other = engine.LoadTexture("cards/b.png", 1);
  // The backslashed and the slashed spelling are one picture.
  EXPECT_EQ(engine.LoadTexture("cards/a.png", 1), first);
  EXPECT_EQ(engine.LoadTexture("cards\\a.png", 1), first);
  EXPECT_NE(first, other);
  EXPECT_NE(first, 0u);
  EXPECT_THAT(*decoder.asked, ElementsAre("pics/cards/a.png", "pics/cards/b.png"));
  EXPECT_EQ(engine.textureCount(), 2u);
  // The log keeps the spelling the caller passed, backslash included, and gains no entry for a
  // load answered from the cache.
  EXPECT_THAT(engine.loadLog(), ElementsAre("cards\\a.png", "cards/b.png"));
  // Cached loads count here as well: two first loads and two repeats make 4.
  EXPECT_EQ(engine.loadCallCount(), 4u);
}

TEST(TextureLoading, PathsJoinTheRootWithOneSlash) {
  struct Case {
    const char* root;
    const char* path;
    const char* decoded;
  };
  // The rows in turn: an empty root adds no leading slash, a root ending in a slash gets no second
  // one, every backslash is turned, and an absolute path ignores the root.
  const Case cases[] = {
      {"", "menu\\title.png", "menu/title.png"},
      {"/usr/share/games/cimerpar/", "menu\\title.png", "/usr/share/games/cimerpar/menu/title.png"},
      {"assets", "a\\b\\c.bmp", "assets/a/b/c.bmp"},
      {"assets", "/abs/pic.png", "/abs/pic.png"},
  };
  for (const Case& c : cases) {
    FakeDecoder decoder;
    Engine engine(withDecoder(decoder, c.root));
    engine.LoadTexture(c.path, 1);
    EXPECT_THAT(*decoder.asked, ElementsAre(c.decoded)) << c.root << " + " << c.path;
  }
}

// Each decoder fails in its own way, yet every path must still get its own nonzero handle and a
// texture that can be drawn.
TEST(TextureLoading, UnusablePicturesGetDistinctWorkingPlaceholders) {
  // One pixel too wide but with a matching pixel count, so the size alone is the reason for
  // refusal.
  const PictureDecoder oversized = [](const std::string&, Picture& out) {
    out = {kMaxPictureSide + 1, 1, std::vector<std::uint32_t>(kMaxPictureSide + 1)};
    return true;
  };
  // Reports success with 3 pixels where 4x4 needs 16, so the engine has to check the count itself
  // before anything reads the pixels.
  const PictureDecoder shortOfPixels = [](const std::string&, Picture& out) {
    out = {4, 4, {1, 2, 3}};
    return true;
  };
  const PictureDecoder failing = [](const std::string&, Picture&) { return false; };
  const PictureDecoder none;
  for (const PictureDecoder& decoder : {oversized, shortOfPixels, failing, none}) {
    auto recording = std::make_shared<Recording>();
    Engine engine(recordingConfig(recording, decoder));
    engine.Graphics3D(1024, 768, 0, 0, 60);
    const Handle a = engine.LoadTexture("a.png", 1);
    const Handle b = engine.LoadTexture("b.png", 1);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    // A placeholder is cached under its path just like a decoded picture.
    EXPECT_EQ(engine.LoadTexture("a.png", 1), a);
    showAndRender(engine, {a, b});
    // Two uploads show that the handles don't share one placeholder texture.
    ASSERT_EQ(recording->textures.size(), 2u);
    const Picture& shown = recording->textures.begin()->second.picture;
    EXPECT_EQ(shown.width, 64);
    EXPECT_EQ(shown.height, 64);
    EXPECT_EQ(shown.pixels.front(), kMagenta);
    EXPECT_EQ(shown.pixels.at(8), 0xFF000000u);  // the next square of the checkerboard
  }
}

// The exact limit, the counterpart of the picture one pixel wider that gets a placeholder. The
// recording renderer takes the same side by default, so nothing is shrunk here.
TEST(TextureLoading, LargestAllowedSideIsAccepted) {
  auto recording = std::make_shared<Recording>();
  Engine engine(recordingConfig(recording, [](const std::string&, Picture& out) {
    out = {kMaxPictureSide, 1, std::vector<std::uint32_t>(kMaxPictureSide, 7u)};
    return true;
  }));
  engine.Graphics3D(1024, 768, 0, 0, 60);
  showAndRender(engine, {engine.LoadTexture("wide.png", 1)});
  ASSERT_EQ(recording->textures.size(), 1u);
  EXPECT_EQ(recording->textures.begin()->second.picture.width, kMaxPictureSide);
  EXPECT_TRUE(recording->textures.begin()->second.mipmapped);
}

// A driver may take no texture wider than 2048: larger pictures go up shrunk to fit, keeping their shape,
// each pixel the average of what it covers; smaller ones go up as they are.
TEST(TextureLoading, PicturesLargerThanTheRendererTakesShrinkToFitKeepingTheirShape) {
  struct Row {
    int width;
    int height;
    int wantWidth;
    int wantHeight;
  };
  // In the third row 1000 * 2048 / 3000 is 682.67, rounded to 683. In the fourth, half of a width
  // of 1 must still give 1, never 0. The last sits exactly on the limit and stays as it is.
  for (const Row row : {Row{4096, 3072, 2048, 1536}, Row{1024, 768, 1024, 768}, Row{3000, 1000, 2048, 683},
                        Row{1, 4096, 1, 2048}, Row{2048, 2048, 2048, 2048}}) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // Carries the address of the decoded pixels out of the decoder's copy. It is only compared,
    // never read through, as the engine may have released the buffer by then.
    auto decoded = std::make_shared<const std::uint32_t*>(nullptr);
    auto recording = std::make_shared<Recording>();
    // Black and white columns: every shrunk pixel is their grey.
    const auto decoder = [row, decoded](const std::string&, Picture& out) {
      out = {row.width, row.height, std::vector<std::uint32_t>(pixelCount(row.width, row.height))};
      for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        // The column's parity picks the colour, so any two neighbours in a row are one black and
        // one white.
        out.pixels[i] = (i % static_cast<std::size_t>(row.width)) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
      }
      *decoded = out.pixels.data();
      return true;
    };
    Engine engine(recordingConfig(recording, decoder, 2048));
    engine.Graphics3D(1024, 768, 0, 0, 60);
    showAndRender(engine, {engine.LoadTexture("big.png", 1)});
    ASSERT_EQ(recording->textures.size(), 1u);
    const testing::RecordedTexture& sent = recording->textures.begin()->second;
    EXPECT_EQ(sent.picture.width, row.wantWidth);
    EXPECT_EQ(sent.picture.height, row.wantHeight);
    EXPECT_TRUE(sent.mipmapped);
    if (row.wantWidth == row.width && row.wantHeight == row.height) {
      // Equal addresses mean that the decoder's own buffer was moved along to the renderer.
      EXPECT_EQ(sent.handedPixels, *decoded) << "a picture that fits went up copied";
    } else if (row.width == 2 * row.wantWidth) {
      // Only the 4096 wide row halves exactly: each result covers as many black as white pixels,
      // and 127.5 rounds up to 0x80 with the top byte still full. At 3000 to 2048 the covered
      // shares vary, so only the size is checked.
      EXPECT_THAT(sent.picture.pixels, ::testing::Each(0xFF808080u));
    }
  }
}

// Before Graphics3D there is nothing to upload to, so the engine must keep both the picture and
// the buffer's latest pixels until then.
TEST(TextureLoading, BuffersReachTheRendererAtOncePicturesWhenFirstShown) {
  auto recording = std::make_shared<Recording>();
  Engine engine(recordingConfig(recording, FakeDecoder{}));
  const Handle early = engine.LoadTexture("early.png", 1);
  const Handle buffer = engine.CreateTexture(2, 1, 1, 1);
  const std::uint32_t strip[2] = {0xFF112233u, 0xFF445566u};
  engine.BufferToTex(buffer, strip, 0);
  EXPECT_TRUE(recording->textures.empty());
  engine.Graphics3D(1024, 768, 0, 0, 60);
  // This one is the buffer; the loaded picture still waits to be shown.
  EXPECT_EQ(recording->textures.size(), 1u);
  engine.LoadTexture("never-shown.png", 1);
  showAndRender(engine, {early});
  // Showing the picture a second time must not upload it again, and the one never shown must not
  // appear, so the total stays at two.
  showAndRender(engine, {early});
  ASSERT_EQ(recording->textures.size(), 2u);
  std::vector<std::vector<std::uint32_t>> uploaded;
  for (const auto& [id, texture] : recording->textures) uploaded.push_back(texture.picture.pixels);
  EXPECT_THAT(uploaded, ::testing::UnorderedElementsAre(ElementsAre(1u, 2u, 3u, 4u),
                                                        ElementsAre(0xFF112233u, 0xFF445566u)));
}

TEST(TextureLoading, TheDecodedPixelsThemselvesReachTheRendererUncopied) {
  auto decoded = std::make_shared<const std::uint32_t*>(nullptr);
  auto recording = std::make_shared<Recording>();
  Engine engine(recordingConfig(recording, [decoded](const std::string&, Picture& out) {
    out = {64, 64, std::vector<std::uint32_t>(64 * 64, 0xFF102030u)};
    *decoded = out.pixels.data();
    return true;
  }));
  engine.Graphics3D(1024, 768, 0, 0, 60);
  showAndRender(engine, {engine.LoadTexture("face.bmp", 1)});
  ASSERT_EQ(recording->textures.size(), 1u);
  EXPECT_EQ(recording->textures.begin()->second.handedPixels, *decoded);
}

TEST(Textures, BufferTexturesAreBlankUnmipmappedAndTakeEveryUpdate) {
  auto recording = std::make_shared<Recording>();
  Engine engine(recordingConfig(recording));
  engine.Graphics3D(1024, 768, 0, 0, 60);
  const Handle strip = engine.CreateTexture(256, 32, 1, 1);
  ASSERT_EQ(recording->textures.size(), 1u);
  // The reference stays valid through later updates, since a map doesn't move its elements and
  // updateTexture changes this same record.
  auto& texture = recording->textures.begin()->second;
  EXPECT_FALSE(texture.mipmapped);
  EXPECT_EQ(texture.picture.width, 256);
  EXPECT_EQ(texture.picture.height, 32);
  EXPECT_EQ(texture.picture.pixels, std::vector<std::uint32_t>(256 * 32, 0u));
  std::vector<std::uint32_t> pixels(256 * 32);
  // Each round's value differs from the one before, starting from the blank 0, because unchanged
  // pixels would not be sent and the count would fall short of 3.
  for (int frame = 1; frame <= 3; ++frame) {
    pixels.assign(pixels.size(), static_cast<std::uint32_t>(frame));
    engine.BufferToTex(strip, pixels.data(), 0);
  }
  EXPECT_EQ(texture.updates, 3);
  EXPECT_EQ(texture.picture.pixels, pixels);
  // A side of zero or one above the limit yields handle 0 rather than a placeholder.
  EXPECT_EQ(engine.CreateTexture(0, 32, 1, 1), 0u);
  EXPECT_EQ(engine.CreateTexture(kMaxPictureSide + 1, 1, 1, 1), 0u);
}

// The strip is redrawn and handed over every frame; only a change reaches the renderer, whatever the
// renderer's own copy, and one pixel's change is enough.
TEST(Textures, BufferPixelsEqualToTheLastHandedOnAreNotSentAgain) {
  auto recording = std::make_shared<Recording>();
  Engine engine(recordingConfig(recording));
  engine.Graphics3D(1024, 768, 0, 0, 60);
  const Handle strip = engine.CreateTexture(4, 2, 1, 1);
  auto& texture = recording->textures.begin()->second;
  std::vector<std::uint32_t> pixels(8, 0xFF000000u);
  engine.BufferToTex(strip, pixels.data(), 0);
  engine.BufferToTex(strip, pixels.data(), 0);
  EXPECT_EQ(texture.updates, 1);
  // The very last pixel changes, so a comparison that stops early would miss it.
  pixels[7] = 0xFF000001u;
  engine.BufferToTex(strip, pixels.data(), 0);
  engine.BufferToTex(strip, pixels.data(), 0);
  EXPECT_EQ(texture.updates, 2);
  EXPECT_EQ(texture.picture.pixels, pixels);
  // Going back to the first content is a change too: the comparison is with the pixels handed over
  // last, not with any earlier ones.
  pixels[7] = 0xFF000000u;
  engine.BufferToTex(strip, pixels.data(), 0);
  EXPECT_EQ(texture.updates, 3);
  EXPECT_EQ(texture.picture.pixels, pixels);
}

TEST(Textures, RotationIsSetNotAddedAndEntitiesKeepTheirTexture) {
  Engine engine({});
  const Handle texture = engine.LoadTexture("x.png", 1);
  engine.RotateTexture(texture, 180);
  // Adding would give 360 here; setting leaves 180.
  engine.RotateTexture(texture, 180);
  EXPECT_EQ(engine.textureRotation(texture), 180.0f);
  const Handle cube = engine.CreateCube();
  EXPECT_EQ(engine.entityTexture(cube), 0u);
  engine.EntityTexture(cube, texture, 0, 0);
  EXPECT_EQ(engine.entityTexture(cube), texture);
  // The refused call must leave the earlier texture in place, not clear it.
  engine.EntityTexture(cube, cube, 0, 0);  // an entity is no texture
  EXPECT_EQ(engine.entityTexture(cube), texture);
}

}  // namespace
}  // namespace engine
