// Where a layer's items can reach on screen: the renderer tests depth against the items behind everything
// only there, since elsewhere the far depth always passes against the cleared one.
#pragma once

#include "engine/renderer.h"
#include "geometry/picture_fit.h"

namespace engine {

// The rectangle of the viewport (`width` x `height` pixels, counted from its bottom-left corner, as GL's
// window is) that holds every pixel the layer's items can cover, widened to whole pixels and one more on
// each side and kept inside the viewport; the whole viewport when an item reaches behind the camera, empty
// when the layer has no item.
geometry::PixelRect layerBounds(const Frame& frame, Layer layer, int width, int height);

}  // namespace engine
