// Many cycles through every screen leave the engine with the same entities and textures each time.
#include <gtest/gtest.h>

#include "test_game/screen_cycle.h"

namespace {

TEST(Soak, CyclesThroughEveryScreenLeakNoEntityOrTexture) {
  HeadlessGame h;
  h.start();
  oneCycle(h);
  ASSERT_EQ(h.game.screenState, ScreenState::MainMenu);
  const std::size_t entities = h.engine().liveEntityCount();
  const std::size_t textures = h.engine().textureCount();
  for (int cycle = 0; cycle < 300; ++cycle) {
    oneCycle(h);
    ASSERT_EQ(h.game.screenState, ScreenState::MainMenu) << "cycle " << cycle;
    ASSERT_EQ(h.engine().liveEntityCount(), entities) << "cycle " << cycle;
    ASSERT_EQ(h.engine().textureCount(), textures) << "cycle " << cycle;
  }
}

}  // namespace
