// Buttons and banner share one frame and one way of lettering.
#include "plates.h"

#include <algorithm>
#include <cmath>

#include "armory.h"
#include "arms.h"
#include "lettering.h"

namespace picgen {

namespace {

constexpr int kRim = 6;     // dark outer edge
constexpr int kFrame = 14;  // gold bevel inside it

struct Face {
  Rgb top, bottom;
};

Face faceOf(PlateColour c) {
  return c == PlateColour::Green ? Face{hex(0x3A9A52), hex(0x145A2A)} : Face{hex(0xCC3440), hex(0x7E101C)};
}

// Dark rim and a gold frame lit from the upper left; the four bevels meet in mitres.
void paintFrame(Canvas& c) {
  const int w = c.width(), h = c.height();
  c.fill([&](int x, int y) {
    const int left = x, right = w - 1 - x, top = y, bottom = h - 1 - y;
    const int edge = std::min({left, right, top, bottom});
    if (edge < kRim) return hex(0x24090C);
    const float along = float(edge - kRim) / kFrame;  // 0 at the outer edge of the frame
    const bool lit = top == edge || left == edge;
    const Rgb light = mix(hex(0xFFE7A0), hex(0xE0B24C), along);
    const Rgb shade = mix(hex(0x8A5E1A), hex(0xB8862E), along);
    return lit ? (top == edge ? light : mix(light, shade, 0.3f))
               : (bottom == edge ? shade : mix(shade, light, 0.3f));
  });
}

// Shaded face inside the frame, with a soft sheen across its upper part.
void paintFace(Canvas& c, Face face) {
  const int w = c.width(), h = c.height(), inset = kRim + kFrame;
  const Mask inner = rasterize(rect(inset, inset, w - inset, h - inset), w, h);
  c.paint(inner, hex(0x2A0B0E));
  const Mask faceMask = rasterize(rect(inset + 2, inset + 2, w - inset - 2, h - inset - 2), w, h);
  c.paint(faceMask,
          [&](int, int y) { return mix(face.top, face.bottom, float(y - inset) / float(h - 2 * inset)); });
  const Mask sheen =
      rasterize(roundedRect(inset + 8, inset + 6, w - inset - 8, inset + (h - 2 * inset) * 0.42, 14), w, h);
  c.paint(blur(sheen, 4), Rgb{1, 1, 1}, 0.14f);
}

// Lines of text at a given size, centred; capitals (not accents or descenders) set the vertical middle.
Path centredText(const std::string& text, double size, Vec2 centre) {
  std::vector<std::string> lines{""};
  for (const char ch : text) {
    if (ch == '\n')
      lines.emplace_back();
    else
      lines.back() += ch;
  }
  const double capHeight = boundsOf(boldFont().text("H", size)).height();
  const double lineStep = size * 1.02;
  const double firstBaseline = centre.y + capHeight / 2 - lineStep * double(lines.size() - 1) / 2;
  Path out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Path line = boldFont().text(lines[i], size);
    const Bounds b = boundsOf(line);
    out.add(line.transformed(
        Affine::translate(centre.x - (b.x0 + b.x1) / 2, firstBaseline + lineStep * double(i))));
  }
  return out;
}

// Shadow, dark outline, then the fill shaded from top to bottom.
void paintLettering(Canvas& c, const Path& text, Rgb top, Rgb bottom, Rgb outline, double outlineWidth) {
  const Mask ink = rasterize(text, c.width(), c.height());
  const Mask edged = dilate(ink, outlineWidth);
  const int drop = int(std::lround(outlineWidth * 1.2));
  c.paint(blur(shifted(edged, drop / 2, drop), int(outlineWidth)), hex(0x000000), 0.55f);
  c.paint(edged, outline);
  const Bounds b = boundsOf(text);
  c.paint(ink,
          [&](int, int y) { return mix(top, bottom, float(std::clamp((y - b.y0) / b.height(), 0.0, 1.0))); });
}

}  // namespace

Canvas buttonPlate(int width, int height, const std::string& text, double textSize, PlateColour colour) {
  Canvas c(width, height, {});
  paintFrame(c);
  paintFace(c, faceOf(colour));
  const Path label = centredText(text, textSize, {width / 2.0, height / 2.0});
  paintLettering(c, label, hex(0xFFFBEF), hex(0xF3DDA8), hex(0x2A0508), 4.5);
  return c;
}

Canvas titleBanner() {
  constexpr int kW = 1024, kH = 154;
  Canvas c(kW, kH, {});
  paintFrame(c);
  paintFace(c, {hex(0x1F3570), hex(0x0C1636)});
  const Path title = centredText("Címerpárosító", 92, {kW / 2.0, kH / 2.0});
  paintLettering(c, title, hex(0xFFF0B8), hex(0xE2A93A), hex(0x1A0E04), 5);
  // A small shield at each end.
  paintArms(c, armory()[0], Affine::translate(78, 30) * Affine::scaling(40, 40));
  paintArms(c, armory()[1], Affine::translate(kW - 78, 30) * Affine::scaling(40, 40));
  return c;
}

}  // namespace picgen
