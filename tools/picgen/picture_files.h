// Writing pictures as PNG and 24-bit BMP files, and reading them back for the contact sheet.
#pragma once

#include <optional>
#include <string>

#include "canvas.h"

namespace picgen {

// Fixed compression settings and no time stamp, so equal pictures give equal bytes.
void writePng(const Canvas& canvas, const std::string& path, bool withAlpha = false);
void writeBmp(const Canvas& canvas, const std::string& path);
// Reads a PNG or an uncompressed 24-bit BMP; nothing for anything else.
std::optional<Canvas> readPicture(const std::string& path);

}  // namespace picgen
