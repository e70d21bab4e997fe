// Main menu and settings screen driven by scripted clicks and keys through the real engine's picking.
#include <gtest/gtest.h>

#include "menu/main_menu.h"
#include "menu/settings_screen.h"
#include "shell/texture_catalogue.h"
#include "test_game/headless_game.h"

namespace {

using Names = std::vector<ButtonName>;
const Names kMainMenuNames{ButtonName::Start, ButtonName::Settings, ButtonName::Exit};
const Names kSettingsNames{ButtonName::Back, ButtonName::Backdrop, ButtonName::CardBack};

class MenuFlow : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  HeadlessGame h;
  Game& g = h.game;
};

TEST_F(MenuFlow, StartsInTheMainMenuWithTitleAndThreeButtonsInAColumn) {
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuNames);
  EXPECT_TRUE(h.engine().entityExists(g.titleSprite));
  // Title at the top, then start, settings and exit going down the screen, all centred.
  const ScreenPoint title = h.project(0, -1, -3);
  EXPECT_NEAR(title.x, 512, 1);
  EXPECT_LT(title.y, h.buttonPoint(ButtonName::Start).y);
  EXPECT_LT(h.buttonPoint(ButtonName::Start).y, h.buttonPoint(ButtonName::Settings).y);
  EXPECT_LT(h.buttonPoint(ButtonName::Settings).y, h.buttonPoint(ButtonName::Exit).y);
}

TEST_F(MenuFlow, StartButtonDealsWithinTheFrameAndOpensTheGameScreen) {
  h.moveTo(h.buttonPoint(ButtonName::Start));
  h.pressLeft();
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::GameScreen);
  EXPECT_EQ(g.cardCount, 20);
  EXPECT_EQ(g.buttonCount, 0);
  EXPECT_FALSE(h.engine().entityExists(g.titleSprite));
  EXPECT_TRUE(h.engine().entityExists(g.stripSprite));
  EXPECT_EQ(g.tries, 0);
  EXPECT_EQ(g.elapsedSeconds, 0);  // the first tick belongs to the next frame
}

TEST_F(MenuFlow, ExitButtonAndKeyKEndTheLoopAfterTheFrame) {
  h.click(h.buttonPoint(ButtonName::Exit));
  EXPECT_TRUE(g.quitRequested);

  HeadlessGame withK;
  withK.start();
  withK.holdKey(platform::kKeyK);
  const int swapsBefore = withK.backend.swaps;
  withK.frame();
  EXPECT_TRUE(withK.game.quitRequested);
  EXPECT_EQ(withK.backend.swaps, swapsBefore + 1);  // the frame was still presented
}

TEST(RunFrame, SaysTheGameIsOverOnlyAfterPresentingTheFrameThatSawK) {
  HeadlessGame h;
  h.holdKey(platform::kKeyK);
  startUp(h.game);
  // The first frame gathers nothing; the second gathers focus, which clears the keys; the third samples K.
  EXPECT_TRUE(runFrame(h.game));
  EXPECT_TRUE(runFrame(h.game));
  EXPECT_FALSE(runFrame(h.game));
  EXPECT_EQ(h.backend.swaps, 3) << "the frame that saw K was still presented";
}

TEST_F(MenuFlow, KHeldWithAClickOnStartSetsUpTheGameAndStillQuits) {
  h.holdKey(platform::kKeyK);
  h.moveTo(h.buttonPoint(ButtonName::Start));
  h.pressLeft();
  h.frame();
  EXPECT_TRUE(g.quitRequested);
  EXPECT_EQ(g.screenState, ScreenState::GameScreen);
  EXPECT_EQ(g.cardCount, 20);
}

TEST_F(MenuFlow, KeysOutsideTheirScreenDoNothing) {
  for (int key : {platform::kKeyEscape, platform::kKeyI, platform::kKeyN, platform::kKeyV}) h.holdKey(key);
  h.frame(3);
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuNames);
  EXPECT_FALSE(g.quitRequested);

  h.releaseKey(platform::kKeyV);
  h.click(h.buttonPoint(ButtonName::Settings));
  ASSERT_EQ(g.screenState, ScreenState::Settings);
  h.holdKey(platform::kKeyK);
  h.frame(3);
  EXPECT_EQ(g.screenState, ScreenState::Settings);
  EXPECT_FALSE(g.quitRequested);
}

TEST_F(MenuFlow, SettingsOpenAndGoBackByClickAndByV) {
  h.click(h.buttonPoint(ButtonName::Settings));
  EXPECT_EQ(g.screenState, ScreenState::Settings);
  EXPECT_EQ(h.buttonNames(), kSettingsNames);
  EXPECT_FALSE(h.engine().entityExists(g.titleSprite));
  // Back tile at the top; background tile left of centre, card-back tile right of it.
  EXPECT_LT(h.buttonPoint(ButtonName::Back).y, h.buttonPoint(ButtonName::Backdrop).y);
  EXPECT_LT(h.buttonPoint(ButtonName::Backdrop).x, 512);
  EXPECT_GT(h.buttonPoint(ButtonName::CardBack).x, 512);

  h.click(h.buttonPoint(ButtonName::Back));
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuNames);

  h.click(h.buttonPoint(ButtonName::Settings));
  h.holdKey(platform::kKeyV);
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.buttonNames(), kMainMenuNames);
}

TEST_F(MenuFlow, VWithAPressInTheSameFrameGoesBackAndUsesThePressUp) {
  h.click(h.buttonPoint(ButtonName::Settings));
  // The press lands where the main menu's start button will be after V has rebuilt it.
  h.moveTo(h.project(0, -0.9f, -1.5f));
  h.holdKey(platform::kKeyV);
  h.pressLeft();
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  h.releaseKey(platform::kKeyV);
  h.frame(2);  // still held: no new press edge
  EXPECT_EQ(g.screenState, ScreenState::MainMenu);
  EXPECT_EQ(g.cardCount, 0);
}

TEST_F(MenuFlow, FourStepsOfEachSettingWrapRoundAndShowOnTilesBackdropAndCards) {
  h.click(h.buttonPoint(ButtonName::Settings));
  const Handle backdropTile = g.buttons[1].entity;
  const Handle backTile = g.buttons[2].entity;
  EXPECT_EQ(h.engine().entityTexture(backdropTile), g.backdropTextures[0]);
  EXPECT_EQ(h.engine().entityTexture(backTile), g.backTextures[0]);
  for (int step = 1; step <= 5; ++step) {
    const Handle oldBackdrop = g.backdropSprite;
    h.click(h.buttonPoint(ButtonName::Backdrop));
    h.click(h.buttonPoint(ButtonName::CardBack));
    const std::size_t expected = static_cast<std::size_t>(step % 4);
    EXPECT_EQ(g.backdropIndex, expected);
    EXPECT_EQ(g.backIndex, expected);
    EXPECT_EQ(g.currentBackdropTexture, g.backdropTextures[expected]);
    EXPECT_EQ(g.currentBackTexture, g.backTextures[expected]);
    EXPECT_EQ(h.engine().entityTexture(backdropTile), g.backdropTextures[expected]);
    EXPECT_EQ(h.engine().entityTexture(backTile), g.backTextures[expected]);
    EXPECT_FALSE(h.engine().entityExists(oldBackdrop));
    EXPECT_TRUE(h.engine().entityExists(g.backdropSprite));
    EXPECT_EQ(h.engine().entityTexture(g.backdropSprite), g.backdropTextures[expected]);
  }
  // Choice 1 is in force: the next deal wears back 1, and the settings show both choices again.
  h.click(h.buttonPoint(ButtonName::Back));
  h.click(h.buttonPoint(ButtonName::Start));
  for (std::size_t i = 0; i < g.cardCount; ++i)
    EXPECT_EQ(h.engine().entityTexture(g.cards[i].entity), g.backTextures[1]);
}

TEST_F(MenuFlow, AHeldButtonActsOnceAndAReleaseThenPressActsAgain) {
  h.click(h.buttonPoint(ButtonName::Settings));
  h.moveTo(h.buttonPoint(ButtonName::CardBack));
  h.pressLeft();
  h.frame(5);
  EXPECT_EQ(g.backIndex, 1);
  h.releaseLeft();
  h.frame();
  h.pressLeft();
  h.frame();
  EXPECT_EQ(g.backIndex, 2);
}

TEST_F(MenuFlow, GuardDropsPressesOutsideAndKeepsThePreviousButtons) {
  for (int x : {0, 1024, -1}) {
    SCOPED_TRACE(x);
    h.moveTo({x, 300});
    h.pressLeft();
    h.frame();
    EXPECT_EQ(g.prevButtons, 0);
    EXPECT_EQ(g.screenState, ScreenState::MainMenu);
    h.releaseLeft();
    h.frame();
  }
}

TEST_F(MenuFlow, APressThatEntersTheWindowAlreadyDownCountsOnlyIfTheLastInWindowFrameSawItUp) {
  // Down outside, then moved over the settings button: counts, prevButtons was clear.
  h.moveTo({-1, -1});
  h.pressLeft();
  h.frame();
  h.moveTo(h.buttonPoint(ButtonName::Settings));
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::Settings);

  // Held in the window, out, back in over a tile while still held: no second action.
  h.moveTo(h.buttonPoint(ButtonName::CardBack));
  h.frame();
  EXPECT_EQ(g.backIndex, 0);
  h.moveTo({2000, 100});
  h.frame();
  h.moveTo(h.buttonPoint(ButtonName::CardBack));
  h.frame();
  EXPECT_EQ(g.backIndex, 0);
}

TEST_F(MenuFlow, ALeftPressCountsWhileAnotherButtonIsHeld) {
  h.pressButton(1);
  h.pressButton(2);
  h.moveTo(h.buttonPoint(ButtonName::Settings));
  h.frame();
  h.pressLeft();
  h.frame();
  EXPECT_EQ(g.screenState, ScreenState::Settings);
}

TEST(MenuInALargerWindow, ClicksReachThePictureThroughItsFitAndAPressInTheBandIsDropped) {
  HeadlessGame h;
  h.backend.drawable = {1280, 1024};  // the picture at 1280x960, 32 rows of band above and below
  h.start();
  const auto inWindow = [](ScreenPoint p) { return ScreenPoint{p.x * 5 / 4, 32 + p.y * 5 / 4}; };
  // Pressed in the band, then dragged onto the button: the press was judged where it happened.
  h.moveTo({640, 10});
  h.pressLeft();
  h.frame();
  h.moveTo(inWindow(h.buttonPoint(ButtonName::Settings)));
  h.frame();
  EXPECT_EQ(h.game.screenState, ScreenState::MainMenu);
  EXPECT_EQ(h.game.mouseButtons, 0);
  h.releaseLeft();
  h.frame();
  h.pressLeft();
  h.frame();
  EXPECT_EQ(h.game.screenState, ScreenState::Settings);
}

TEST_F(MenuFlow, RebuildingTheMenusManyTimesLoadsNoNewTextures) {
  const std::size_t texturesAfterStart = h.engine().textureCount();
  h.click(h.buttonPoint(ButtonName::Settings));
  h.click(h.buttonPoint(ButtonName::Back));
  const std::size_t textures = h.engine().textureCount();
  const std::size_t entities = h.engine().liveEntityCount();
  for (int i = 0; i < 20; ++i) {
    h.click(h.buttonPoint(ButtonName::Settings));
    h.click(h.buttonPoint(ButtonName::Back));
  }
  EXPECT_EQ(h.engine().textureCount(), textures);
  EXPECT_EQ(h.engine().liveEntityCount(), entities);
  EXPECT_LE(textures, texturesAfterStart + 1);  // only the back tile's picture is new
}

}  // namespace
