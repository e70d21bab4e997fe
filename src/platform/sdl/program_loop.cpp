// The program's loop: a loop of its own on the desktop, the browser's animation frames in a page.
#include "platform_sdl/program_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "platform_sdl/fatal_message.h"
#endif

#ifdef __EMSCRIPTEN__
// The page's side (web/page_library.js): shows the end, or the failure line (in the console too), with a
// button to start again.
extern "C" void cimerpar_page_ended(int status, const char* line);
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

// What the browser's frames need once main has returned.
struct PageLoop {
  ExplainFailure explain;
  std::unique_ptr<ProgramRun> run;
};

// The window and the engine go first, as on the desktop; then the page hears of it.
void endOnPage(PageLoop& loop, const RunEnd& end) {
  if (loop.run) emscripten_cancel_main_loop();
  loop.run.reset();
  cimerpar_page_ended(end.status, end.line.c_str());
}

void pageFrame(void* argument) {
  PageLoop& loop = *static_cast<PageLoop*>(argument);
  RunEnd end;
  try {
    if (loop.run->frame()) return;
  } catch (...) {
    end = loop.explain(std::current_exception());
  }
  endOnPage(loop, end);
}

}  // namespace

int runProgram(const StartRun& start, const ExplainFailure& explain) {
  static PageLoop loop;
  loop.explain = explain;
  try {
    loop.run = start();
  } catch (...) {
    endOnPage(loop, loop.explain(std::current_exception()));
    return 0;
  }
  // The browser's animation frames pace the game: the page cannot wait in a loop of its own. Not ASYNCIFY's
  // loop with a wait after the swap either: that costs about 390 KB of wasm, and with -fwasm-exceptions
  // makes wasm-opt abort.
  emscripten_set_main_loop_arg(pageFrame, &loop, 0, false);
  return 0;
}

#else

int runProgram(const StartRun& start, const ExplainFailure& explain) {
  RunEnd end;
  try {
    const std::unique_ptr<ProgramRun> run = start();
    while (run->frame()) {
    }
  } catch (...) {
    end = explain(std::current_exception());
  }
  if (!end.line.empty()) showFatalMessage(end.line, end.onDisplay);
  return end.status;
}

#endif

}  // namespace platform
