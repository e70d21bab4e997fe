// A backend with no window: tests and headless runs script its clock, messages and held keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/animation_steps.h"
#include "platform/backend.h"

namespace test_input {

using platform::InputEvent;

// The clock counts whole ticks, a thousand to an animation step, and each swap moves it on by one step
// unless told otherwise: a plain frame then runs exactly one step, and frames at 30, 60, 144, 240 or 1000
// a second are whole ticks too.
class HeadlessBackend : public platform::Backend {
 public:
  static constexpr std::int64_t kTicksPerStep = 1000;
  static constexpr std::int64_t kTicksPerSecond = kAnimationStepsPerSecond * kTicksPerStep;
  // Whole ticks nearest to `seconds`.
  static std::int64_t ticksIn(double seconds) {
    return static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond) +
                                     (seconds < 0 ? -0.5 : 0.5));
  }

  std::int64_t ticks = 1000 * kTicksPerSecond;   // what clockSeconds reports
  std::int64_t ticksPerSwap = kTicksPerStep;     // how far each swap moves the clock
  std::vector<InputEvent> queued;                // delivered, in order, by the next gathering
  std::array<bool, platform::kKeyCount> held{};  // the keyboard as the system sees it
  int swaps = 0;
  geometry::PixelSize drawable{1024, 768};  // what drawableSize reports
  bool hidden = false;                      // what windowHidden reports
  int waits = 0;                            // calls of waitForMessages
  std::vector<std::string> announced;       // what announce said, in order
  platform::PlaySummary shownPlay;          // what showPlay last told
  double hiddenSeconds = 0.0;               // what the next takeHiddenSeconds reports, then 0

  void advanceClock(double seconds) { ticks += ticksIn(seconds); }
  double now() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }

  int openWindow(int, int, bool, bool) override { return 0; }
  void swapBuffers() override {
    ++swaps;
    ticks += ticksPerSwap;
  }
  geometry::PixelSize drawableSize() override { return drawable; }
  bool windowHidden() override { return hidden; }
  void waitForMessages(int) override { ++waits; }
  void pumpEvents() override {}
  void pollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
  void sampleKeys(std::array<bool, platform::kKeyCount>& keys) override { keys = held; }
  double clockSeconds() override { return now(); }
  double takeHiddenSeconds() override { return std::exchange(hiddenSeconds, 0.0); }
  void closeWindow() override {}
  void announce(std::string_view text) override { announced.emplace_back(text); }
  void showPlay(const platform::PlaySummary& summary) override { shownPlay = summary; }
};

}  // namespace test_input
