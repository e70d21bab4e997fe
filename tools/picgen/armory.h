// The 64 coats of arms of the game as a table of blazons, and the checks every blazon must pass.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "charges.h"
#include "tinctures.h"

namespace picgen {

enum class Division {
  None,
  PerPale,
  PerFess,
  PerBend,
  PerBendSinister,
  Quarterly,
  PerSaltire,
  PerChevron,
  TiercedPale,
  TiercedPall,
  Paly,
  Barry,
  Bendy,
  Chequy,
  Gyronny,
  Lozengy,
};

enum class Ordinary { None, Cross, Saltire, Chief, Fess, Pale, Bend, BendSinister, Chevron, Bordure };

enum class Placement {
  Centre,          // one large charge on the field
  Three,           // three on the field, two above one
  OnOrdinary,      // on the ordinary: one at a crossing, three along a band, eight round a bordure
  Beside,          // two on the field, one either side of a pale or bend
  Counterchanged,  // one large charge over a field of two, each half in the other half's tincture
};

struct Blazon {
  Division division = Division::None;
  Tincture field = Tincture::Argent;
  Tincture field2 = Tincture::Argent;  // divided fields
  Tincture field3 = Tincture::Argent;  // tierced fields: dexter part second, sinister third
  Ordinary ordinary = Ordinary::None;
  Tincture ordinaryTincture = Tincture::Argent;
  Charge charge = Charge::None;
  Tincture chargeTincture = Tincture::Argent;
  Placement placement = Placement::Centre;
};

constexpr int kArmsCount = 64;
const std::array<Blazon, kArmsCount>& armory();

// Everything wrong with a blazon (empty when it is fine).
std::vector<std::string> blazonFaults(const Blazon& b);
// Faults of the whole table: each blazon's own, and any two alike in all but the charge's shape.
std::vector<std::string> armoryFaults(const std::array<Blazon, kArmsCount>& table);

}  // namespace picgen
