// Start-up: the order of the first calls, the state they leave, and the 72 picture loads.
#include <gtest/gtest.h>

#include <memory>

#include "shell/texture_catalogue.h"
#include "test_game/headless_game.h"

namespace {

// Records the window opening, clock readings and picture decodes in one sequence.
struct Recorder {
  // The backend and the picture decoder append to this one list, so the order between clock
  // readings and decodes can be compared, which two separate lists could not show.
  std::vector<std::string> calls;
};

// Each override notes the call and then passes it on to HeadlessBackend, so the game still gets a
// working window and clock. It keeps a reference, so the Recorder must outlive it.
class RecordingBackend : public test_input::HeadlessBackend {
 public:
  explicit RecordingBackend(Recorder& r) : recorder(r) {}
  int openWindow(int w, int h, bool full, bool gl) override {
    // The longer text is recorded only if both flags are set, so the expected list checks them
    // too.
    recorder.calls.push_back(full && gl ? "openWindow fullscreen gl" : "openWindow");
    return HeadlessBackend::openWindow(w, h, full, gl);
  }
  double clockSeconds() override {
    recorder.calls.push_back("clock");
    return HeadlessBackend::clockSeconds();
  }
  Recorder& recorder;
};

TEST(StartUp, RunsItsStepsInOrder) {
  Recorder recorder;
  RecordingBackend backend(recorder);
  platform::Platform services(backend);
  engine::EngineConfig config;
  // The path is noted before the picture is refused with false, so the test needs no picture files
  // and start-up must carry on without them.
  config.decoder = [&](const std::string& path, engine::Picture&) {
    recorder.calls.push_back("decode " + path);
    return false;
  };
  config.strict = true;
  engine::Engine engine(std::move(config));
  Game g(engine, services);
  startUp(g);

  // Between the two clock readings come 64 + 4 + 1 + 3 = 72 decodes. The decoder is given forward
  // slashes, while the engine's load log keeps the names with backslashes.
  std::vector<std::string> expected{"openWindow fullscreen gl", "clock"};  // the seed comes from the clock
  for (int n = 0; n < 64; ++n)
    expected.push_back("decode " + std::string("cimerek/vm") + std::to_string(n) + ".bmp");
  for (int n = 0; n < 4; ++n) expected.push_back("decode hatterek/hatter" + std::to_string(n) + ".bmp");
  expected.push_back("decode vegyeskepek/tejut.png");
  for (int n = 1; n < 4; ++n) expected.push_back("decode vegyeskepek/trianon" + std::to_string(n) + ".png");
  expected.push_back("clock");  // waitStart, after the pictures and before the backdrop and menu
  for (const char* file : {"cimfelirat", "qvkezdesgomb", "qvbeallitgomb", "qvkilepesgomb"})
    expected.push_back("decode vegyeskepek/" + std::string(file) + ".png");
  // Comparing the whole list also catches an extra or repeated call, not just a wrong order.
  EXPECT_EQ(recorder.calls, expected);

  // Camera rig before the backdrop, backdrop before the title and the buttons.
  EXPECT_LT(g.camera, g.pivot);
  // Handles stand in for creation order here, which works only while a later entity gets a larger
  // handle.
  EXPECT_LT(g.pivot, g.light);
  EXPECT_LT(g.light, g.backdropSprite);
  EXPECT_LT(g.backdropSprite, g.titleSprite);
  EXPECT_LT(g.titleSprite, g.buttons[0].entity);
  EXPECT_EQ(g.waitStart, backend.now());
}

TEST(StartUp, LeavesTheStartValues) {
  HeadlessGame h;
  // This also runs two frames, so the values below must survive the first frames of the menu.
  h.start();
  const Game& g = h.game;
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_FALSE(g.quitRequested);
  EXPECT_EQ(g.initialDistance, 5);
  EXPECT_FLOAT_EQ(h.engine().EntityY(g.camera), 5.0f);
  EXPECT_FLOAT_EQ(h.engine().EntityPitch(g.camera), 90.0f);
  EXPECT_FLOAT_EQ(h.engine().EntityYaw(g.camera), 180.0f);
  EXPECT_EQ(g.cardCount, 0);
  // 255 means that no card is waiting for its partner; 0 could not, being the position of a real
  // card.
  EXPECT_EQ(g.firstRevealed, 255);
  EXPECT_EQ(g.mismatchWait, 0);
  EXPECT_EQ(g.backIndex, 0);
  EXPECT_EQ(g.backdropIndex, 0);
  EXPECT_EQ(g.currentBackTexture, g.backTextures[0]);
  EXPECT_EQ(g.currentBackdropTexture, g.backdropTextures[0]);
  EXPECT_EQ(h.engine().entityTexture(g.backdropSprite), g.backdropTextures[0]);
  EXPECT_EQ(g.stripSprite, 0u);
  for (Handle back : g.backTextures) EXPECT_FLOAT_EQ(h.engine().textureRotation(back), 180.0f);
  for (Handle face : g.faceTextures) EXPECT_FLOAT_EQ(h.engine().textureRotation(face), 0.0f);
  for (Handle backdrop : g.backdropTextures) EXPECT_FLOAT_EQ(h.engine().textureRotation(backdrop), 0.0f);
}

TEST(StartUp, LoadsTheSeventyTwoPicturesByTheirExactNamesInOrder) {
  HeadlessGame h;
  h.start();
  const std::vector<std::string>& log = h.engine().loadLog();
  // At least 72, because the menu's own pictures are loaded after these. The assert also stops the
  // test before the fixed indexes below could run past the end.
  ASSERT_GE(log.size(), 72u);
  EXPECT_EQ(log[0], "cimerek\\vm0.bmp");
  EXPECT_EQ(log[7], "cimerek\\vm7.bmp");
  EXPECT_EQ(log[63], "cimerek\\vm63.bmp");
  EXPECT_EQ(log[64], "hatterek\\hatter0.bmp");
  EXPECT_EQ(log[67], "hatterek\\hatter3.bmp");
  EXPECT_EQ(log[68], "vegyeskepek\\tejut.png");
  EXPECT_EQ(log[69], "vegyeskepek\\trianon1.png");
  EXPECT_EQ(log[71], "vegyeskepek\\trianon3.png");
  // The literal names above pin the format, so a mistake inside faceTextureName cannot agree with
  // itself unseen.
  for (int n = 0; n < 64; ++n) EXPECT_EQ(log[static_cast<std::size_t>(n)], faceTextureName(n));
}

}  // namespace
