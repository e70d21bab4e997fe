// Contact sheet of the whole set, and a preview of the lettered pictures at their on-screen size.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "lettering.h"
#include "picture_files.h"
#include "picture_set.h"

namespace picgen {

namespace {

// An unreadable picture becomes an exception, so the callers below stop before they write any
// sheet.
Canvas load(const std::string& folder, const std::string& name) {
  std::optional<Canvas> c = readPicture((std::filesystem::path(folder) / name).string());
  if (!c) throw std::runtime_error("cannot read " + name);
  return *c;
}

}  // namespace

// Works in three passes: shrink every picture, fix the positions, then paint. The sheet's height
// is known only after the layout, so nothing can be painted earlier.
void writeContactSheet(const std::string& folder, const std::string& out) {
  // Arms and backs at 128 px in rows of eight, then the rest at a quarter or half of their size; names below.
  constexpr int kCell = 128, kGap = 8, kLabel = 16, kWidth = 8 * (kCell + kGap) + kGap;
  const std::vector<Picture> set = pictureSet();
  std::vector<std::pair<Canvas, int>> tiles;  // picture shrunk, and its group
  for (const Picture& p : set) {
    const Canvas c = load(folder, p.name);
    // A 1024 px picture shrinks to 256, a 512 px one also to 256, a 256 px one to 128, and
    // anything narrower than 128 keeps its size.
    int w = c.width() > 512 ? c.width() / 4 : c.width() == 512 ? 256 : std::min(c.width(), 128);
    if (p.name == "vegyeskepek/cimfelirat.png") w = 512;
    // Multiplying before dividing keeps the proportions in whole numbers: 1024x768 at w = 256
    // gives 768 * 256 / 1024 = 192. The group comes from the size listed in the set, not from the
    // file.
    tiles.push_back({c.resized(w, c.height() * w / c.width()), p.width == 256 && p.height == 256 ? 0 : 1});
  }
  // Lay out in rows, left to right.
  std::vector<std::pair<int, int>> at;
  int x = kGap, y = kGap, rowHeight = 0, group = 0;
  for (const auto& [tile, g] : tiles) {
    // kWidth is 1096. The eighth 128 px tile starts at 960 and ends with its gap exactly at 1096,
    // so it still fits; the ninth wraps. A change of group also starts a new row.
    if (x + tile.width() + kGap > kWidth || g != group) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
      group = g;
    }
    at.push_back({x, y});
    x += tile.width() + kGap;
    rowHeight = std::max(rowHeight, tile.height() + kLabel);
  }
  // y is still the top of the last row here, so that row's height has to be added.
  Canvas sheet(kWidth, y + rowHeight + kGap, hex(0x505050));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto [tx, ty] = at[i];
    sheet.place(tiles[i].first, tx, ty);
    // set, tiles and at were filled in the same order, so one index serves all three.
    const std::string name = std::filesystem::path(set[i].name).stem().string();
    const Path label =
        boldFont().text(name, 12).transformed(Affine::translate(tx + 2, ty + tiles[i].first.height() + 12));
    sheet.paint(rasterize(label, sheet.width(), sheet.height()), hex(0xF0F0F0));
  }
  writePng(sheet, out);
}

void writePreview(const std::string& folder, const std::string& out) {
  // A menu screen on the night sky as the player sees it, then a strip over each table backdrop.
  constexpr int kStrip = 128;
  Canvas sheet(1024, 768 + 3 * kStrip, {});
  sheet.place(load(folder, "vegyeskepek/tejut.png"), 0, 0);
  sheet.place(load(folder, "vegyeskepek/cimfelirat.png").resized(680, 102), 172, 40);
  const char* menu[] = {"qvkezdesgomb", "qvbeallitgomb", "qvkilepesgomb", "visszagomb", "ujjatekgomb"};
  for (int i = 0; i < 5; ++i)
    sheet.place(load(folder, std::string("vegyeskepek/") + menu[i] + ".png").resized(170, 85), 60,
                180 + i * 105);
  sheet.place(load(folder, "vegyeskepek/igengomb.png").resized(85, 85), 260, 180);
  sheet.place(load(folder, "vegyeskepek/nemgomb.png").resized(85, 85), 360, 180);
  for (int i = 0; i < 8; ++i) {
    // Gives vm1, vm10, vm19 and vm28, then hatter0 to hatter3.
    const std::string name = i < 4 ? "cimerek/vm" + std::to_string(i * 9 + 1) + ".bmp"
                                   : "hatterek/hatter" + std::to_string(i - 4) + ".bmp";
    sheet.place(load(folder, name).resized(170, 170), 470 + (i % 3) * 180, 180 + (i / 3) * 180);
  }
  for (int b = 0; b < 3; ++b) {
    const int top = 768 + b * kStrip;
    const Canvas backdrop = load(folder, "vegyeskepek/trianon" + std::to_string(b + 1) + ".png");
    Canvas strip(1024, kStrip, {});
    // Copies rows 320 to 447, so each backdrop must be at least 1024 wide and 448 high.
    for (int y = 0; y < kStrip; ++y)
      for (int x = 0; x < 1024; ++x) strip.at(x, y) = backdrop.at(x, y + 320);
    sheet.place(strip, 0, top);
    // Only the first three menu entries fit: the third ends at 380 + 170 = 550, just before the
    // next button at 560.
    for (int i = 0; i < 3; ++i)
      sheet.place(load(folder, std::string("vegyeskepek/") + menu[i] + ".png").resized(170, 85), 20 + i * 180,
                  top + 20);
    sheet.place(load(folder, "vegyeskepek/igengomb.png").resized(85, 85), 560, top + 20);
    sheet.place(load(folder, "vegyeskepek/nemgomb.png").resized(85, 85), 655, top + 20);
    sheet.place(load(folder, "cimerek/vm" + std::to_string(20 + b) + ".bmp").resized(110, 110), 770, top + 9);
    sheet.place(load(folder, "hatterek/hatter" + std::to_string(b) + ".bmp").resized(110, 110), 890, top + 9);
  }
  writePng(sheet, out);
}

}  // namespace picgen
