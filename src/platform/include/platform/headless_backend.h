// A backend with no window: tests and headless runs script its clock, messages and held keys.
#pragma once

#include "platform/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  double now = 1000.0;                 // what clockSeconds reports
  std::vector<InputEvent> queued;      // delivered, in order, by the next flipFrame
  std::array<bool, kKeyCount> held{};  // the keyboard as the system sees it
  int swaps = 0;
  geometry::PixelSize drawable{1024, 768};  // what drawableSize reports
  bool hidden = false;                      // what windowHidden reports
  int waits = 0;                            // calls of waitForMessages

  int openWindow(int, int, bool, bool) override { return 0; }
  void swapBuffers() override { ++swaps; }
  geometry::PixelSize drawableSize() override { return drawable; }
  bool windowHidden() override { return hidden; }
  void waitForMessages(int) override { ++waits; }
  void pumpEvents() override {}
  void pollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
  void sampleKeys(std::array<bool, kKeyCount>& keys) override { keys = held; }
  double clockSeconds() override { return now; }
  void closeWindow() override {}
};

}  // namespace platform
