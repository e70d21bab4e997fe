// What a card's place on screen shows: its back, a face (light corners around a coat of arms), or neither.
#pragma once

#include <array>

#include "image.h"

namespace window_test {

// Mean colours of a 6x6 grid over the middle of a card: enough to tell coats of arms apart, blind to sub-pixel shifts.
struct Signature {
  std::array<Rgb, 36> cells{};
};

// Signature of the middle of card p (or of any square box).
Signature signatureOf(const Image& screen, Box middle);
// Mean difference per colour channel, 0..255.
double distance(const Signature& a, const Signature& b);
// Below this, two signatures show the same picture.
inline constexpr double kSamePicture = 12.0;

// The box of card p's middle that signatures and stillness are judged on.
Box cardMiddle(int p);
// The whole square card p lies on while face up.
Box cardArea(int p);

// True when the corners just inside card p's edge are light, as on a face lying flat.
bool showsFace(const Image& screen, int p);

}  // namespace window_test
