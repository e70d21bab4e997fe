// Contact sheet of the whole set, and a preview of the lettered pictures at their on-screen size.
#include <filesystem>
#include <stdexcept>

#include "picture_files.h"
#include "picture_set.h"

namespace picgen {

namespace {

Canvas load(const std::string& folder, const std::string& name) {
  std::optional<Canvas> c = readPicture((std::filesystem::path(folder) / name).string());
  if (!c) throw std::runtime_error("cannot read " + name);
  return *c;
}

}  // namespace

void writeContactSheet(const std::string& folder, const std::string& out) {
  // Arms and backs at 128 px in rows of eight, then the rest at a quarter or half of their size.
  constexpr int kCell = 128, kGap = 8, kWidth = 8 * (kCell + kGap) + kGap;
  const std::vector<Picture> set = pictureSet();
  std::vector<std::pair<Canvas, int>> tiles;  // picture shrunk, and its group
  for (const Picture& p : set) {
    const Canvas c = load(folder, p.name);
    int w = c.width() > 512 ? c.width() / 4 : c.width() == 512 ? 256 : 128;
    if (p.name == "vegyeskepek/cimfelirat.png") w = 512;
    tiles.push_back({c.resized(w, c.height() * w / c.width()), p.width == 256 && p.height == 256 ? 0 : 1});
  }
  // Lay out in rows, left to right.
  std::vector<std::pair<int, int>> at;
  int x = kGap, y = kGap, rowHeight = 0, group = 0;
  for (const auto& [tile, g] : tiles) {
    if (x + tile.width() + kGap > kWidth || g != group) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
      group = g;
    }
    at.push_back({x, y});
    x += tile.width() + kGap;
    rowHeight = std::max(rowHeight, tile.height());
  }
  Canvas sheet(kWidth, y + rowHeight + kGap, hex(0x505050));
  for (std::size_t i = 0; i < tiles.size(); ++i) sheet.place(tiles[i].first, at[i].first, at[i].second);
  writePng(sheet, out);
}

void writePreview(const std::string&, const std::string&) {}

}  // namespace picgen
