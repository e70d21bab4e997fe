// What the normal layer covers on screen, so the renderer shades each pixel about once: where the items
// behind everything still show, and which items no other item reaches, which need no depth test.
#pragma once

#include <vector>

#include "engine/renderer.h"
#include "geometry/picture_fit.h"

namespace engine {

struct LayerCover {
  // One per frame item, in the frame's order: a normal item whose screen rectangle meets no other normal
  // item's. Every mesh is convex and drawn with its back faces culled, so such an item covers each of its
  // pixels once, and in any order the same pixels come out without the depth test.
  std::vector<bool> alone;
  bool depthTested = false;  // some normal item is not alone
  // The viewport less what normal items surely cover, as rectangles that do not overlap: the items behind
  // everything need drawing only there. The whole viewport when nothing is surely covered.
  std::vector<geometry::PixelRect> showing;
};

// For a viewport of `width` x `height` pixels, counted from its bottom-left corner, as GL's window is.
LayerCover layerCover(const Frame& frame, int width, int height);

}  // namespace engine
