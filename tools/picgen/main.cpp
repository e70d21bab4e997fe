// Command line: writes the whole picture set into a folder, or a contact sheet of a written set.
#include <cstdio>
#include <exception>
#include <string>

#include "picture_set.h"

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--contact-sheet" && argc == 4) {
      picgen::writeContactSheet(argv[2], argv[3]);
      return 0;
    }
    if (mode == "--preview" && argc == 4) {
      picgen::writePreview(argv[2], argv[3]);
      return 0;
    }
    if (argc == 2 && !mode.starts_with("-")) {
      picgen::writePictureSet(mode);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cimerpar_picgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: cimerpar_picgen <assets-folder>\n"
               "       cimerpar_picgen --contact-sheet <assets-folder> <out.png>\n"
               "       cimerpar_picgen --preview <assets-folder> <out.png>\n");
  return 2;
}
