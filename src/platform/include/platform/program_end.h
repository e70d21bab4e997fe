// How endProgram ends the run: an exception that unwinds to main.
#pragma once

namespace platform {

// What endProgram throws: main catches it and returns the status once the run has unwound, which tears
// down the renderer before the window. Not a std::exception, so no handler for ordinary errors stops it.
struct ProgramEnd {
  int status = 0;
};

}  // namespace platform
