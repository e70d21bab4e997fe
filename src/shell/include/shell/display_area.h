// The engine draws the picture where the platform fitted it into the window; the two do not know each other.
#pragma once

#include "engine/engine.h"
#include "platform/picture_fit.h"

inline engine::DisplayArea displayAreaOf(const platform::PictureFit& fit) {
  return {fit.drawable.width, fit.drawable.height, fit.x, fit.y, fit.width, fit.height};
}
