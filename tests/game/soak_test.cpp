// Many cycles through every screen leave the engine with the same entities and textures each time.
#include <gtest/gtest.h>

#include "headless_game.h"

namespace {

// Main menu -> settings -> main menu -> game -> leave, by clicks and keys.
void oneCycle(HeadlessGame& h) {
  h.click(h.buttonPoint("beallitgomb"));
  h.click(h.buttonPoint("kepernyohtgomb"));
  h.click(h.buttonPoint("laphtgomb"));
  h.click(h.buttonPoint("visszagomb"));
  h.click(h.buttonPoint("jatkezdgomb"));
  h.click(h.cardPoint(3));
  h.holdKey(platform::kKeyEscape);
  h.frame();
  h.releaseKey(platform::kKeyEscape);
  h.click(h.buttonPoint("kilepigengomb"));
}

TEST(Soak, CyclesThroughEveryScreenLeakNoEntityOrTexture) {
  HeadlessGame h;
  h.start();
  oneCycle(h);
  ASSERT_EQ(h.game.screenState, kMainMenu);
  const std::size_t entities = h.engine().liveEntityCount();
  const std::size_t textures = h.engine().textureCount();
  for (int cycle = 0; cycle < 300; ++cycle) {
    oneCycle(h);
    ASSERT_EQ(h.game.screenState, kMainMenu) << "cycle " << cycle;
    ASSERT_EQ(h.engine().liveEntityCount(), entities) << "cycle " << cycle;
    ASSERT_EQ(h.engine().textureCount(), textures) << "cycle " << cycle;
  }
}

}  // namespace
