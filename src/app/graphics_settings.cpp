// Reading the graphics variables from the environment.
#include "graphics_settings.h"

#include <cstdlib>
#include <string_view>

// A value that cannot be used leaves its optional empty, just as an unset or empty variable does,
// and adds one warning for the caller to show.
GraphicsSettings readGraphicsSettings() {
  GraphicsSettings settings;
#ifdef __EMSCRIPTEN__
  // A browser's console is out of the player's way: the path line always goes there.
  settings.namePath = true;
#endif
  if (const char* path = std::getenv("CIMERPAR_GL"); path != nullptr && *path != '\0') {
    settings.namePath = true;
    settings.forced = platform::parseGlPath(path);
    // An empty result can mean auto or an unknown name, so the text itself is compared and auto
    // passes without a warning.
    if (!settings.forced && std::string_view(path) != "auto") {
      settings.warnings.push_back(std::string("CIMERPAR_GL=") + path + " names no path (" +
                                  platform::glPathNames() + ", auto): every path is tried");
    }
  }
  if (const char* interval = std::getenv("CIMERPAR_SWAP_INTERVAL");
      interval != nullptr && *interval != '\0') {
    const std::string_view text(interval);
    // The whole text must match before atoi sees it, since atoi would read "1x" as 1 and "fast" as
    // 0.
    if (text == "-1" || text == "0" || text == "1") {
      settings.swapInterval = std::atoi(interval);
    } else {
      settings.warnings.push_back(std::string("CIMERPAR_SWAP_INTERVAL=") + interval +
                                  " is not -1, 0 or 1: frames follow the display");
    }
  }
  return settings;
}
