// The list of pictures and writing them all.
#include "picture_set.h"

#include <filesystem>
#include <stdexcept>

#include "armory.h"
#include "arms.h"
#include "backgrounds.h"
#include "card_backs.h"
#include "picture_files.h"

namespace picgen {

std::vector<Picture> pictureSet() {
  std::vector<Picture> set;
  for (int i = 0; i < kArmsCount; ++i)
    set.push_back({"cimerek/vm" + std::to_string(i) + ".bmp", 256, 256, FileKind::Bmp,
                   [i] { return armsCard(armory()[i]); }});
  for (int i = 0; i < kCardBackCount; ++i)
    set.push_back({"hatterek/hatter" + std::to_string(i) + ".bmp", 256, 256, FileKind::Bmp, [i] { return cardBack(i); }});
  const auto screen = [&set](const char* name, Canvas (*draw)()) {
    set.push_back({std::string("vegyeskepek/") + name, kScreenWidth, kScreenHeight, FileKind::Png, draw});
  };
  screen("tejut.png", milkyWay);
  screen("trianon1.png", greenBaize);
  screen("trianon2.png", walnutTable);
  screen("trianon3.png", blueVelvet);
  return set;
}

void writePictureSet(const std::string& folder) {
  const std::vector<std::string> faults = armoryFaults(armory());
  if (!faults.empty()) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    throw std::runtime_error("the blazon table breaks the rules:" + all);
  }
  for (const Picture& p : pictureSet()) {
    const Canvas canvas = p.draw();
    if (canvas.width() != p.width || canvas.height() != p.height)
      throw std::logic_error(p.name + " was drawn at the wrong size");
    const std::filesystem::path path = std::filesystem::path(folder) / p.name;
    std::filesystem::create_directories(path.parent_path());
    if (p.kind == FileKind::Bmp) writeBmp(canvas, path.string());
    else writePng(canvas, path.string(), p.kind == FileKind::PngWithAlpha);
  }
}

}  // namespace picgen
