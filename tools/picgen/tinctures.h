// Heraldic tinctures: the two metals, the five colours and how each is painted.
#pragma once

#include "canvas.h"

namespace picgen {

enum class Tincture { Or, Argent, Gules, Azure, Vert, Sable, Purpure };

inline bool isMetal(Tincture t) { return t == Tincture::Or || t == Tincture::Argent; }
// The rule of tincture: a metal beside a colour, never metal on metal or colour on colour.
inline bool contrasts(Tincture a, Tincture b) { return isMetal(a) != isMetal(b); }

Rgb paintOf(Tincture t);
const char* nameOf(Tincture t);

}  // namespace picgen
