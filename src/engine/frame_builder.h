// Turning the live entities into the renderer's frame: matrices, shading directions, drawing order.
#pragma once

#include "engine/renderer.h"
#include "entity_store.h"
#include "texture_store.h"

namespace engine {

// Fills the frame (reusing its storage) as seen by the first live camera, for the picture `fit` shows.
// Cubes and sprites are drawn; higher orders first, ties in creation order. With no
// camera the frame has no viewport and no items.
void buildFrame(const EntityStore& entities, const TextureStore& textures, const geometry::PictureFit& fit,
                Frame& frame);

// Pictures shown at most this many texels to a pixel are sampled bilinearly from their full size: the
// 2x2 footprint still reaches every texel, and a software rasteriser samples that about twice as fast as
// trilinearly. Smaller showings use the mipmaps.
inline constexpr float kMostTexelsPerPixelWithoutMipmaps = 2.0f;

// Texels per shown pixel along the picture's coarser axis on the mesh face that looks most towards the
// camera; `shownScale` is how many drawable pixels one pixel of the picture takes.
float texelsPerPixel(const DrawItem& item, const geometry::PixelRect& viewport, float shownScale,
                     int textureWidth, int textureHeight);

// Texture coordinates turned by the angle about the picture's centre.
glm::mat3 uvTurn(float degrees);

}  // namespace engine
