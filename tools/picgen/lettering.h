// Text as outlines: UTF-8 decoding and glyph shapes from a TrueType font through FreeType.
#pragma once

#include <memory>
#include <string>

#include "geometry.h"

namespace picgen {

struct Bounds {
  double x0, y0, x1, y1;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

Bounds boundsOf(const Path& path);

// Throws on malformed UTF-8.
std::u32string decodeUtf8(const std::string& text);

class Font {
 public:
  explicit Font(const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The text's outline at size pixels per em, the baseline's left end at the origin, y down.
  Path text(const std::string& utf8, double size) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// DejaVu Sans Bold, loaded once.
const Font& boldFont();

}  // namespace picgen
