// The floor a frame is measured against: the window cleared, then one picture drawn as one textured quad
// where the game fits its 1024x768 picture.
#pragma once

#include "engine_gl/gl_features.h"
#include "geometry/picture_fit.h"
#include "picture/picture.h"

class FloorPicture {
 public:
  // On the current context, in its dialect; vertexArray where the context needs or offers one.
  FloorPicture(const picture::Picture& picture, engine::ShaderDialect dialect, bool vertexArray);
  ~FloorPicture();
  FloorPicture(const FloorPicture&) = delete;
  FloorPicture& operator=(const FloorPicture&) = delete;

  // Clears the whole drawable, colour and depth, and draws the picture fitted into it.
  void draw(geometry::PixelSize drawable) const;

 private:
  unsigned int texture_ = 0;
  unsigned int program_ = 0;
  unsigned int buffer_ = 0;
  unsigned int vertexArray_ = 0;
};
