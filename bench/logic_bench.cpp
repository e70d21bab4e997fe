// CPU time of one game frame's logic and engine update with twenty cards animating, no rendering.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "shell/frame_loop.h"
#include "shell/screen_changes.h"
#include "test_input/headless_backend.h"

namespace {

void BM_GameFrameWithTwentyCardsTurning(benchmark::State& state) {
  test_input::HeadlessBackend backend;
  platform::Platform services(backend);
  engine::EngineConfig config;
  config.strict = true;
  engine::Engine engine(std::move(config));
  Game g(engine, services);
  startUp(g);
  startGame(g);
  services.input().focus = true;
  for (auto _ : state) {
    // Keep every card turning, as a worst case of the frame's card work.
    for (std::size_t i = 0; i < g.cardCount; ++i) {
      if (g.cards[i].turnState != TurnState::Turning) g.cards[i].turnState = TurnState::Turning;
    }
    runFrame(g);
    backend.ticks +=
        5 * test_input::HeadlessBackend::kTicksPerStep;  // with the swap's own step, a frame at 60 Hz
  }
}
BENCHMARK(BM_GameFrameWithTwentyCardsTurning);

}  // namespace

BENCHMARK_MAIN();
