// Strict mode: a dead or wrong-kind handle throws naming the call and the handle; quiet mode ignores it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"

namespace engine {
namespace {

// Runs one table of calls, each given a handle it cannot act on, through a strict and a quiet
// engine. Each row gets a new engine and new handles from setUp, so no row sees what another did.
// In strict mode a row must throw a HandleError whose text opens with the call and the handle; in
// quiet mode it must not throw and must leave the live cube alone. A last loop checks that valid
// calls pass in both modes.
struct Handles {
  Handle freed = 0;    // a cube, freed
  Handle cube = 0;     // live, but no camera and no sprite
  Handle texture = 0;  // live
};

// The table is built before there is an engine, so run receives both the engine and the handles
// when its row is tried. The error text is compared with call, which therefore has to match the
// method's name exactly.
struct Misuse {
  const char* call;
  std::function<void(Engine&, const Handles&)> run;
  bool wrongKind = false;  // given the live cube rather than the freed one
};

EngineConfig withStrict(bool strict) {
  EngineConfig config;
  config.strict = strict;
  return config;
}

// The first cube is freed before the second is created. If the engine gave the freed number out
// again, both handles would be equal, and the check that one exists and the other does not would
// fail.
void setUp(Engine& engine, Handles& h) {
  h.freed = engine.CreateCube();
  engine.FreeEntity(h.freed);
  h.cube = engine.CreateCube();
  h.texture = engine.CreateTexture(4, 4, 1, 1);
}

// Where a call takes two handles, the other place holds a live one, so the error must name the
// freed handle wherever it stands. EntityTexture has a row for each place.
const Misuse kMisuses[] = {
    {"FreeEntity", [](Engine& e, const Handles& h) { e.FreeEntity(h.freed); }},
    {"PositionEntity", [](Engine& e, const Handles& h) { e.PositionEntity(h.freed, 1, 2, 3); }},
    {"MoveEntity", [](Engine& e, const Handles& h) { e.MoveEntity(h.freed, 1, 2, 3); }},
    {"TurnEntity", [](Engine& e, const Handles& h) { e.TurnEntity(h.freed, 1, 2, 3); }},
    {"RotateEntity", [](Engine& e, const Handles& h) { e.RotateEntity(h.freed, 1, 2, 3); }},
    {"PointEntity", [](Engine& e, const Handles& h) { e.PointEntity(h.cube, h.freed); }},
    {"ScaleEntity", [](Engine& e, const Handles& h) { e.ScaleEntity(h.freed, 1, 2, 3); }},
    {"EntityY", [](Engine& e, const Handles& h) { e.EntityY(h.freed); }},
    {"EntityDistance", [](Engine& e, const Handles& h) { e.EntityDistance(h.cube, h.freed); }},
    {"EntityOrder", [](Engine& e, const Handles& h) { e.EntityOrder(h.freed, 1); }},
    {"EntityPickMode", [](Engine& e, const Handles& h) { e.EntityPickMode(h.freed, 2, 1); }},
    {"EntityTexture", [](Engine& e, const Handles& h) { e.EntityTexture(h.freed, h.texture); }},
    {"EntityTexture", [](Engine& e, const Handles& h) { e.EntityTexture(h.cube, h.freed); }},
    {"CreateSprite", [](Engine& e, const Handles& h) { e.CreateSprite(h.freed); }},
    {"RotateTexture", [](Engine& e, const Handles& h) { e.RotateTexture(h.freed, 90); }},
    {"BufferToTex",
     [](Engine& e, const Handles& h) {
       const std::uint32_t pixel = 0;
       e.BufferToTex(h.freed, &pixel, 1);
     }},
    {"CameraViewport", [](Engine& e, const Handles& h) { e.CameraViewport(h.cube, 0, 0, 8, 8); }, true},
    {"CameraRange", [](Engine& e, const Handles& h) { e.CameraRange(h.cube, 1, 2); }, true},
    {"CameraPick", [](Engine& e, const Handles& h) { e.CameraPick(h.cube, 1, 1); }, true},
    {"ScaleSprite", [](Engine& e, const Handles& h) { e.ScaleSprite(h.cube, 2, 2); }, true},
};

TEST(StrictMode, EachCallNamesItselfAndTheHandleItCannotActOn) {
  for (const Misuse& misuse : kMisuses) {
    Handles h;
    Engine engine(withStrict(true));
    setUp(engine, h);
    try {
      misuse.run(engine, h);
      // Reached only when the call did not throw. The failure is recorded and the loop goes on, so
      // one run reports each row that lets its handle pass.
      ADD_FAILURE() << misuse.call << " let the handle pass";
    } catch (const HandleError& error) {
      const std::string what = error.what();
      const Handle named = misuse.wrongKind ? h.cube : h.freed;
      // The space after the number matters: without it, handle 1 would also match a message about
      // handle 12.
      EXPECT_TRUE(what.starts_with(std::string(misuse.call) + ": handle " + std::to_string(named) + " "))
          << what;
      if (misuse.wrongKind) {
        EXPECT_NE(what.find("is a cube, not a"), std::string::npos) << what;
      }
    }
  }
}

TEST(StrictMode, QuietModeIgnoresTheSameCallsAndValidOnesPassInBoth) {
  for (const Misuse& misuse : kMisuses) {
    Handles h;
    Engine engine(withStrict(false));
    setUp(engine, h);
    EXPECT_NO_THROW(misuse.run(engine, h)) << misuse.call;
    EXPECT_TRUE(engine.entityExists(h.cube) && !engine.entityExists(h.freed)) << misuse.call;
  }
  for (const bool strict : {false, true}) {
    Handles h;
    Engine engine(withStrict(strict));
    setUp(engine, h);
    const Handle camera = engine.CreateCamera();
    const Handle sprite = engine.CreateSprite(camera);
    // The block is one statement to the macro, so a throw from any call fails it. The camera has
    // to be freed last, because calls before it still use the camera or its child sprite.
    EXPECT_NO_THROW({
      engine.CameraViewport(camera, 0, 0, 8, 8);
      engine.ScaleSprite(sprite, 2, 2);
      engine.EntityTexture(h.cube, 0);  // no texture is a texture the entity may have
      engine.EntityTexture(sprite, h.texture);
      engine.CameraPick(camera, 1, 1);
      engine.FreeEntity(camera);  // and the sprite under it
    }) << (strict ? "strict" : "quiet");
    EXPECT_FALSE(engine.entityExists(sprite));
  }
}

}  // namespace
}  // namespace engine
