// The game's picture set: every file name, its size and what draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace picgen {

enum class FileKind { Bmp, Png, PngWithAlpha };

struct Picture {
  std::string name;  // relative to the assets folder
  int width;
  int height;
  FileKind kind;
  std::function<Canvas()> draw;
};

std::vector<Picture> pictureSet();

// Checks the blazon table, then draws and writes every picture, and the arms' names beside them.
void writePictureSet(const std::string& folder);
void writeContactSheet(const std::string& folder, const std::string& out);
// Title and buttons at the size they take on screen, over each backdrop.
void writePreview(const std::string& folder, const std::string& out);

}  // namespace picgen
