// The program's loop, which the platform owns: start-up once, then frames until one says the game is over,
// then the end shown the platform's way.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// How a run ended: its status, and the line that says why where it did not end as the player asked.
struct RunEnd {
  int status = 0;
  std::string line;       // empty for an ordinary end
  bool onDisplay = true;  // false where there is no display to show the line on
};

// One run of the game as the loop drives it.
class ProgramRun {
 public:
  virtual ~ProgramRun() = default;
  // One frame: gather the input, do the frame's work, present it. False once the game is over.
  virtual bool frame() = 0;
};

// Makes the run and does its start-up; throws whatever stops the game from starting.
using StartRun = std::function<std::unique_ptr<ProgramRun>()>;
// What ended the run, from whatever start-up or a frame threw: the one place failures are read.
using ExplainFailure = std::function<RunEnd(const std::exception_ptr&)>;

// Starts the run and runs its frames: on the desktop in a loop of its own, in a browser one for each
// animation frame the browser gives. The run is gone before the end is shown, so the window closes first:
// on the desktop a failure's line goes to standard error and a message box, in a browser the page shows the
// end with a button to start again. Gives main its status (in a browser at once, as the frames run on).
int runProgram(const StartRun& start, const ExplainFailure& explain);

}  // namespace platform
