// Paint and names of the tinctures.
#include "tinctures.h"

namespace picgen {

// Gives each tincture its paint and its lower-case name through two separate switches, so a new
// Tincture value needs a case in both.
Rgb paintOf(Tincture t) {
  switch (t) {
    case Tincture::Or:
      return hex(0xE8B62A);
    case Tincture::Argent:
      return hex(0xF6F5F0);
    case Tincture::Gules:
      return hex(0xC4222E);
    case Tincture::Azure:
      return hex(0x1F57A6);
    case Tincture::Vert:
      return hex(0x23843F);
    case Tincture::Sable:
      return hex(0x1E1D22);
    case Tincture::Purpure:
      return hex(0x74338C);
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return {};
}

const char* nameOf(Tincture t) {
  switch (t) {
    case Tincture::Or:
      return "or";
    case Tincture::Argent:
      return "argent";
    case Tincture::Gules:
      return "gules";
    case Tincture::Azure:
      return "azure";
    case Tincture::Vert:
      return "vert";
    case Tincture::Sable:
      return "sable";
    case Tincture::Purpure:
      return "purpure";
  }
  // A visible placeholder instead of a null pointer, so callers can print the result without a
  // check.
  return "?";
}

}  // namespace picgen
