// Glyph outlines taken unhinted in font units, so lettering looks the same at every size.
#include "lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace picgen {

namespace {

// An absolute path: without the font there, the first call of boldFont throws.
constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Collects one glyph's contours while FreeType walks its outline.
struct OutlineWalk {
  Path path;
  Vec2 origin;
  double scale;
  // Null until the first moveTo. The other callbacks use it unchecked, relying on FreeType to open
  // each contour with a move.
  std::unique_ptr<ContourBuilder> current;

  Vec2 map(const FT_Vector* v) const {
    // Font units have y upwards, so y is subtracted; origin is the pen position of the current
    // glyph.
    return {origin.x + double(v->x) * scale, origin.y - double(v->y) * scale};
  }
  // FreeType does not report the end of a contour, so this runs at the next moveTo and once more
  // after the glyph. A second call in a row does nothing.
  void close() {
    if (current) path.contours.push_back(current->done());
    current.reset();
  }
};

OutlineWalk& walk(void* user) { return *static_cast<OutlineWalk*>(user); }

// Returning 0 tells FreeType to go on; any other value would stop the walk.
int moveTo(const FT_Vector* to, void* user) {
  walk(user).close();
  walk(user).current = std::make_unique<ContourBuilder>(walk(user).map(to));
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  walk(user).current->lineTo(walk(user).map(to));
  return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  walk(user).current->quadTo(walk(user).map(control), walk(user).map(to));
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  walk(user).current->cubicTo(walk(user).map(c1), walk(user).map(c2), walk(user).map(to));
  return 0;
}

}  // namespace

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// A path without points keeps the starting limits, with x0 above x1, so its width and height mean
// nothing.
Bounds boundsOf(const Path& path) {
  Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
           std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const Contour& c : path.contours)
    for (const Vec2& p : c) {
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
  return b;
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of bytes to follow. A continuation byte in this
    // place matches no pattern and is refused.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0) throw std::invalid_argument("malformed UTF-8");
    // Keeps the lead's payload bits. For C3 A1, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) |
    // 0x21 = 0xE1.
    char32_t code = extra == 0 ? char32_t{lead} : char32_t{lead} & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= std::size_t(extra); ++k) {
      if (i + k >= text.size()) throw std::invalid_argument("truncated UTF-8");
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) throw std::invalid_argument("malformed UTF-8");
      code = (code << 6) | (char32_t{next} & 0x3Fu);
    }
    // Refuses characters written with more bytes than they need: C0 80 would decode to 0, below
    // the 0x80 required of two bytes.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      throw std::invalid_argument("invalid UTF-8 sequence");
    out.push_back(code);
    i += std::size_t(extra) + 1;
  }
  return out;
}

Font::Font(const std::string& file) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) throw std::runtime_error("FreeType would not start");
  if (FT_New_Face(face_->library, file.c_str(), 0, &face_->face) != 0) {
    // The destructor does not run when a constructor throws, so the library must be released here.
    FT_Done_FreeType(face_->library);
    throw std::runtime_error("cannot load font " + file);
  }
}

Font::~Font() {
  // The face belongs to the library, so it goes first.
  FT_Done_Face(face_->face);
  FT_Done_FreeType(face_->library);
}

Path Font::text(const std::string& utf8, double size) const {
  FT_Face face = face_->face;
  const double scale = size / face->units_per_EM;
  // The two zeros are FreeType's shift and delta, leaving coordinates in plain font units for map
  // to scale.
  FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  OutlineWalk w{{}, {0, 0}, scale, nullptr};
  FT_UInt previous = 0;
  for (const char32_t code : decodeUtf8(utf8)) {
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    // Index 0 is the font's missing-glyph shape; failing is better than drawing it unnoticed.
    if (glyph == 0) throw std::runtime_error("the font has no glyph for a character");
    // Kerning moves the pen before the glyph is walked, since map reads origin for every point.
    // The first character has no predecessor.
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kern) == 0)
        w.origin.x += double(kern.x) * scale;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
      throw std::runtime_error("cannot load a glyph");
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &w);
    // Stores the glyph's last contour, which no further moveTo would close.
    w.close();
    // With FT_LOAD_NO_SCALE the advance is in font units too, so it takes the same scale as the
    // points.
    w.origin.x += double(face->glyph->advance.x) * scale;
    previous = glyph;
  }
  return w.path;
}

// Loaded on the first call and kept until the program ends.
const Font& boldFont() {
  static const Font font(kBoldFontFile);
  return font;
}

}  // namespace picgen
