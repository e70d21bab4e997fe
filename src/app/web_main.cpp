// The program in a browser: start-up once, then one game frame for each animation frame the browser gives,
// and the page told how the game ended.
#include <emscripten.h>

#include <exception>
#include <memory>

#include "shell/frame_loop.h"
#include "wired_game.h"

// The page's side (web/page_library.js): shows the end, or the failure line (in the console too), with a
// button to start again.
extern "C" void cimerpar_page_ended(int status, const char* line);

namespace {

std::unique_ptr<WiredGame> session;
bool looping = false;

// The window and the engine go first, as on the desktop; then the page hears of it.
void endRun(const RunEnd& end) {
  if (looping) emscripten_cancel_main_loop();
  looping = false;
  session.reset();
  cimerpar_page_ended(end.status, end.line.c_str());
}

void frameStep() {
  try {
    Game& g = session->game();
    runFrame(g);
    if (g.quitRequested) g.platform.endProgram(0);
  } catch (...) {
    endRun(runEndOf(std::current_exception()));
  }
}

}  // namespace

int main() {
  try {
    // SDL gives the page the window's title.
    session = std::make_unique<WiredGame>("Címerpárosító");
    startUp(session->game());
  } catch (...) {
    endRun(runEndOf(std::current_exception()));
    return 0;
  }
  // The browser's animation frames pace the game: the page cannot wait in a loop of its own. Not ASYNCIFY's
  // loop with a wait after the swap either: that costs about 390 KB of wasm, and with -fwasm-exceptions
  // makes wasm-opt abort.
  looping = true;
  emscripten_set_main_loop(frameStep, 0, false);
  return 0;
}
