// What a card's place shows (its back, a face, or neither) and where a sinking card has got to.
#pragma once

#include <array>
#include <optional>

#include "harness/image.h"
#include "looks/screen_layout.h"

namespace window_test {

// Mean colours of a 12x12 grid over a box: cells of ~10 px barely move with sub-pixel shifts, yet a different
// charge or tincture changes some cell a lot. The grid follows the box, so a card shown smaller gives the
// same signature.
struct Signature {
  std::array<Rgb, 144> cells{};
};

Signature signatureOf(const Image& screen, Box box);
// The largest difference of one cell, averaged over its colour channels, 0..255.
double distance(const Signature& a, const Signature& b);
// Below this, two signatures show the same picture.
inline constexpr double kSamePicture = 30.0;

// The middle of card p, with its top face at height `top`: turning is judged on it.
Box cardMiddle(int p, double top = kCardTop);
// The signature of that middle, its grid laid where the card lies to a fraction of a pixel: cards lie up to
// a pixel apart from whole pixels, and a grid on whole pixels puts a sharp edge of one coat of arms into
// different cells on different cards.
Signature cardSignature(const Image& screen, int p, double top = kCardTop);
// The whole square card p lies on while face up.
Box cardArea(int p);
// True while the middle of card p, sunk to `top`, still shows whole through its place; deeper, it slides
// under its neighbours.
bool middleShows(int p, double top);

// True when the corners just inside card p's edge are light, as on a face lying flat.
bool showsFace(const Image& screen, int p);

// The height of card p's top face, between `highest` and `lowest`, where it best shows `face` on its way down
// from its place (the highest of equals), if it shows it anywhere there. By default: its first 160 steps of
// sinking, before it slides far under its neighbours.
std::optional<double> sunkTop(const Image& screen, int p, const Signature& face, double highest = kCardTop,
                              double lowest = kCardTop - 1.6);

}  // namespace window_test
