// Entity lifetimes: handles never come back, freeing takes children along, and counts stay flat.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"

namespace engine {
namespace {

// One menu or game screen's worth of entities, like the game builds and frees them.
std::vector<Handle> buildScreen(Engine& engine) {
  // Holds only the 28 entities without a parent. The strip and the two chained cubes are left out
  // because freeing their parents must take them along.
  std::vector<Handle> roots;
  const Handle camera = engine.CreateCamera();
  const Handle strip = engine.CreateSprite(camera);
  engine.EntityTexture(strip, engine.LoadTexture("hud.png", 1));
  roots.push_back(camera);
  roots.push_back(engine.CreateLight(1));
  const Handle backdrop = engine.CreateSprite();
  engine.EntityTexture(backdrop, engine.LoadTexture("menu\\back.png", 1));
  roots.push_back(backdrop);
  for (int i = 0; i < 24; ++i) {
    const Handle card = engine.CreateCube();
    // The 24 cards use 12 paths, so each path is requested twice per screen.
    engine.EntityTexture(card, engine.LoadTexture("cards\\" + std::to_string(i % 12) + ".png", 1));
    engine.EntityPickMode(card, 2, 1);
    roots.push_back(card);
  }
  const Handle pivot = engine.CreatePivot();
  // The inner call runs first and its cube becomes the parent of the outer one, giving a chain
  // three deep.
  engine.CreateCube(engine.CreateCube(pivot));  // a chain of children
  roots.push_back(pivot);
  return roots;
}

TEST(Lifetime, ManyScreenCyclesReturnToTheSameCounts) {
  Engine engine({});
  const std::size_t entitiesAtStart = engine.liveEntityCount();
  // One build before measuring lets the texture count reach its level, so the cycles below can
  // demand that it stays exactly there.
  for (const Handle h : buildScreen(engine)) engine.FreeEntity(h);
  const std::size_t textures = engine.textureCount();
  // Kept across all cycles, so a root handle reused even much later is caught.
  std::set<Handle> seen;
  for (int cycle = 0; cycle < 2000; ++cycle) {
    const std::vector<Handle> roots = buildScreen(engine);
    // 28 roots plus the strip and two chained cubes make 31.
    EXPECT_EQ(engine.liveEntityCount(), entitiesAtStart + 31);
    for (const Handle h : roots) ASSERT_TRUE(seen.insert(h).second) << "handle " << h << " came back";
    for (const Handle h : roots) engine.FreeEntity(h);
    ASSERT_EQ(engine.liveEntityCount(), entitiesAtStart);
    ASSERT_EQ(engine.textureCount(), textures);
  }
}

TEST(Lifetime, FreeingTakesTheWholeSubtreeAndNothingElse) {
  Engine engine({});
  const Handle root = engine.CreatePivot();
  const Handle child = engine.CreateCube(root);
  const Handle grandchild = engine.CreateSprite(child);
  const Handle sibling = engine.CreateCube(root);
  const Handle bystander = engine.CreateCube();
  engine.FreeEntity(child);
  EXPECT_FALSE(engine.entityExists(child));
  EXPECT_FALSE(engine.entityExists(grandchild));
  EXPECT_TRUE(engine.entityExists(root));
  EXPECT_TRUE(engine.entityExists(sibling));
  // The child is already gone, so this must cope with a subtree that has shrunk. The final count
  // of 1 is the bystander.
  engine.FreeEntity(root);
  EXPECT_FALSE(engine.entityExists(sibling));
  EXPECT_TRUE(engine.entityExists(bystander));
  EXPECT_EQ(engine.liveEntityCount(), 1u);
}

TEST(Lifetime, FreeingNothingOrTwiceDoesNothingAndFreedHandlesAreInert) {
  Engine engine({});
  const Handle kept = engine.CreateCube();
  const Handle gone = engine.CreateCube();
  engine.FreeEntity(gone);
  // The repeated free and the free of 0 must leave the count at 1, the kept cube.
  engine.FreeEntity(gone);
  engine.FreeEntity(0);
  EXPECT_EQ(engine.liveEntityCount(), 1u);
  // Calls on a freed handle neither crash nor touch the live entity that took its slot.
  engine.PositionEntity(gone, 9, 9, 9);
  engine.RotateEntity(gone, 9, 9, 9);
  // Reading a freed handle gives 0, not the 9 just passed in.
  EXPECT_EQ(engine.EntityX(gone), 0.0f);
  const Handle next = engine.CreateCube(gone);  // a freed parent is no parent
  EXPECT_NE(next, gone);
  EXPECT_EQ(engine.EntityX(next), 0.0f);
  EXPECT_EQ(engine.EntityX(kept), 0.0f);
  // The newer cube must outlive this, which shows it did not end up under the kept one.
  engine.FreeEntity(kept);
  EXPECT_TRUE(engine.entityExists(next));
}

}  // namespace
}  // namespace engine
