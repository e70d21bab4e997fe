// The list of pictures and writing them all.
#include "picture_set.h"

#include <filesystem>
#include <stdexcept>

#include "armory.h"
#include "arms.h"
#include "arms_names.h"
#include "backgrounds.h"
#include "card_backs.h"
#include "icon.h"
#include "picture_files.h"
#include "plates.h"

namespace picgen {

// Builds a table that pairs each picture's relative file name, size and format with a function
// that draws it, then turns that table into files. Nothing is drawn while the table is built:
// writePictureSet calls each draw function in turn and holds one canvas at a time. The size in an
// entry is a promise that the drawn canvas is checked against before its file is written.
std::vector<Picture> pictureSet() {
  std::vector<Picture> set;
  // The index is captured by value because draw runs long after the loop has ended.
  for (std::size_t i = 0; i < kArmsCount; ++i)
    set.push_back({"cimerek/vm" + std::to_string(i) + ".bmp", 256, 256, FileKind::Bmp,
                   [i] { return armsCard(armory()[i]); }});
  for (int i = 0; i < kCardBackCount; ++i)
    set.push_back({"hatterek/hatter" + std::to_string(i) + ".bmp", 256, 256, FileKind::Bmp,
                   [i] { return cardBack(i); }});
  const auto screen = [&set](const char* name, Canvas (*draw)()) {
    set.push_back({std::string("vegyeskepek/") + name, kScreenWidth, kScreenHeight, FileKind::Png, draw});
  };
  screen("tejut.png", milkyWay);
  screen("trianon1.png", greenBaize);
  screen("trianon2.png", walnutTable);
  screen("trianon3.png", blueVelvet);
  set.push_back({"vegyeskepek/cimfelirat.png", 1024, 154, FileKind::Png, titleBanner});
  // One letter size for all wide buttons and one for the square tiles, so they read as a set.
  const auto button = [&set](const char* name, int w, int h, const char* text, PlateColour colour) {
    // A 512x256 button gets 70, a 256x256 tile 78.
    const double size = w == h ? 78 : 70;
    // The copy holds only the pointer to the text, so callers must pass string literals or other
    // text that outlives the set.
    set.push_back({std::string("vegyeskepek/") + name, w, h, FileKind::Png,
                   [=] { return buttonPlate(w, h, text, size, colour); }});
  };
  button("qvkezdesgomb.png", 512, 256, "Játék\nkezdése", PlateColour::Red);
  button("qvbeallitgomb.png", 512, 256, "Beállítások", PlateColour::Red);
  button("qvkilepesgomb.png", 512, 256, "Kilépés", PlateColour::Red);
  button("visszagomb.png", 512, 256, "Vissza", PlateColour::Red);
  button("ujjatekgomb.png", 512, 256, "Új játék?", PlateColour::Red);
  button("igengomb.png", 256, 256, "Igen", PlateColour::Green);
  button("nemgomb.png", 256, 256, "Nem", PlateColour::Red);
  set.push_back({"cimerpar.png", 256, 256, FileKind::PngWithAlpha, appIcon});
  // The smaller sizes a desktop shows in menus and panels, shrunk by area from the full-size drawing.
  for (int side : {48, 64, 128})
    set.push_back({"icons/cimerpar-" + std::to_string(side) + ".png", side, side, FileKind::PngWithAlpha,
                   [side] { return appIcon().resized(side, side); }});
  return set;
}

void writePictureSet(const std::string& folder) {
  // Checked before anything is written, so a bad table leaves the folder untouched; all faults go
  // into one message.
  const std::vector<std::string> faults = armoryFaults(armory());
  if (!faults.empty()) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    throw std::runtime_error("the blazon table breaks the rules:" + all);
  }
  for (const Picture& p : pictureSet()) {
    const Canvas canvas = p.draw();
    // A mismatch stops the run here, but files from earlier entries stay on disk.
    if (canvas.width() != p.width || canvas.height() != p.height)
      throw std::logic_error(p.name + " was drawn at the wrong size");
    const std::filesystem::path path = std::filesystem::path(folder) / p.name;
    // Names may carry a subfolder, as in "icons/cimerpar-48.png", which must exist before the file
    // is opened.
    std::filesystem::create_directories(path.parent_path());
    if (p.kind == FileKind::Bmp)
      writeBmp(canvas, path.string());
    else
      writePng(canvas, path.string(), p.kind == FileKind::PngWithAlpha);
  }
  // Reached only once every picture has been written without an exception.
  writeArmsNames(folder);
}

}  // namespace picgen
