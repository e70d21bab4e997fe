// The blazon table and the rule-of-tincture checks.
#include "armory.h"

#include <tuple>

namespace picgen {

namespace {

using enum Tincture;
using D = Division;
using Ord = Ordinary;
using C = Charge;
using P = Placement;

// The brace list is positional, so it must follow the member order of Blazon. Slots a plain field
// does not use repeat its own tincture, which keeps them equal between rows of the same field when
// layoutAndColours compares every slot.
Blazon plain(Tincture field, C charge, Tincture tincture, P placement = P::Centre) {
  return {D::None, field, field, field, Ord::None, field, charge, tincture, placement};
}

// A bare ordinary keeps the fillers Or and OnOrdinary in its charge slots, and these still count
// in layoutAndColours. Row 37, an Or field with a Sable bend and Or stars on it, would therefore
// clash with the same bend left bare.
Blazon ordinary(Tincture field, Ord ord, Tincture ordTincture, C charge = C::None, Tincture tincture = Or,
                P placement = P::OnOrdinary) {
  return {D::None, field, field, field, ord, ordTincture, charge, tincture, placement};
}

// Placement is Counterchanged even with no charge, and the charge's tincture is a filler:
// paintArms colours a counterchanged charge from field and field2. The same division in the same
// tinctures thus counts as alike with or without a charge.
Blazon divided(D division, Tincture a, Tincture b, C charge = C::None) {
  return {division, a, b, a, Ord::None, a, charge, a, P::Counterchanged};
}

// Takes no charge, because counterchanging works with two tinctures only. The placement is a
// filler that blazonFaults does not reach, since it returns early for a bare shield.
Blazon tierced(D division, Tincture a, Tincture b, Tincture c) {
  return {division, a, b, c, Ord::None, a, C::None, a, P::Counterchanged};
}

// Everything but the charge's shape: two blazons alike in this differ only in a detail.
auto layoutAndColours(const Blazon& b) {
  // The tuple holds references into b, so it may be used only while that blazon lives;
  // armoryFaults compares two of them within one expression. A new Blazon member has to be added
  // here to count in that comparison.
  return std::tie(b.division, b.field, b.field2, b.field3, b.ordinary, b.ordinaryTincture, b.chargeTincture,
                  b.placement);
}

// Checks the placement against the ordinary only; whether the division suits it is tested in
// blazonFaults.
bool chargeFits(const Blazon& b) {
  switch (b.placement) {
    // Ordinaries that run through the middle of the shield are refused, as they would lie under
    // the charge. A chief, chevron or bordure passes: row 41 sets a tower below a chief, row 38
    // puts stars around a chevron.
    case P::Centre:
    case P::Three:
      return b.ordinary != Ord::Cross && b.ordinary != Ord::Saltire && b.ordinary != Ord::Fess &&
             b.ordinary != Ord::Pale && b.ordinary != Ord::Bend && b.ordinary != Ord::BendSinister;
    // With no ordinary, spotsFor gives no spots for this placement and the charge would not be
    // painted at all.
    case P::OnOrdinary:
      return b.ordinary != Ord::None;
    // spotsFor treats whatever is neither a pale nor a bend as a bend sinister here, so other
    // ordinaries must be stopped before painting.
    case P::Beside:
      return b.ordinary == Ord::Pale || b.ordinary == Ord::Bend || b.ordinary == Ord::BendSinister;
    case P::Counterchanged:
      return b.ordinary == Ord::None;
  }
  // Reached only when placement holds a value outside the enumeration.
  return false;
}

}  // namespace

// Built on the first call and then shared, so the reference stays valid until the program's static
// objects are destroyed. A row's position is its number: armoryFaults reports row 5 as vm5, so
// moving a row renumbers the arms. One row too many does not compile, while a missing one is
// filled with a default blazon, a bare argent shield.
const std::array<Blazon, kArmsCount>& armory() {
  static const std::array<Blazon, kArmsCount> table = {
      // One large charge.
      plain(Azure, C::Lily, Or),            // 0
      plain(Gules, C::Tower, Argent),       // 1
      plain(Vert, C::DoubleCross, Argent),  // 2
      plain(Sable, C::Star, Or),            // 3
      plain(Or, C::Heart, Gules),           // 4
      plain(Argent, C::Tulip, Gules),       // 5
      plain(Purpure, C::Crescent, Argent),  // 6
      plain(Azure, C::Rose, Argent),        // 7
      plain(Argent, C::CrossPattee, Vert),  // 8
      plain(Or, C::Crown, Azure),           // 9
      plain(Argent, C::Star6, Azure),       // 10
      plain(Vert, C::Sun, Or),              // 11
      plain(Sable, C::Tulip, Argent),       // 12
      plain(Purpure, C::Star6, Or),         // 13
      plain(Argent, C::Tower, Sable),       // 14
      plain(Or, C::Rose, Sable),            // 15
      // Three charges, two above one.
      plain(Gules, C::Roundel, Or, P::Three),      // 16
      plain(Azure, C::Star, Argent, P::Three),     // 17
      plain(Argent, C::Lozenge, Gules, P::Three),  // 18
      plain(Or, C::CrossPattee, Azure, P::Three),  // 19
      plain(Vert, C::Lily, Or, P::Three),          // 20
      plain(Purpure, C::Crown, Or, P::Three),      // 21
      plain(Sable, C::Rose, Argent, P::Three),     // 22
      plain(Argent, C::Heart, Purpure, P::Three),  // 23
      plain(Azure, C::Annulet, Or, P::Three),      // 24
      divided(D::Lozengy, Purpure, Or),            // 25
      // Ordinaries, bare or charged.
      ordinary(Gules, Ord::Cross, Or),                                 // 26
      ordinary(Azure, Ord::Saltire, Or),                               // 27
      ordinary(Argent, Ord::Fess, Azure),                              // 28
      ordinary(Vert, Ord::Pale, Argent),                               // 29
      ordinary(Sable, Ord::Bend, Argent),                              // 30
      ordinary(Gules, Ord::Chevron, Argent),                           // 31
      ordinary(Azure, Ord::Chief, Or, C::Star, Azure),                 // 32
      ordinary(Gules, Ord::Fess, Argent, C::Roundel, Azure),           // 33
      ordinary(Vert, Ord::Cross, Argent, C::Rose, Gules),              // 34
      ordinary(Sable, Ord::Saltire, Argent, C::Roundel, Gules),        // 35
      ordinary(Argent, Ord::Pale, Azure, C::Lily, Azure, P::Beside),   // 36
      ordinary(Or, Ord::Bend, Sable, C::Star, Or),                     // 37
      ordinary(Azure, Ord::Chevron, Or, C::Star, Or, P::Three),        // 38
      ordinary(Gules, Ord::Bordure, Or, C::Tulip, Argent, P::Centre),  // 39
      ordinary(Purpure, Ord::Bordure, Or, C::Roundel, Gules),          // 40
      ordinary(Or, Ord::Chief, Gules, C::Tower, Sable, P::Centre),     // 41
      ordinary(Azure, Ord::BendSinister, Argent),                      // 42
      ordinary(Gules, Ord::Pale, Or, C::Lozenge, Gules),               // 43
      ordinary(Purpure, Ord::Chevron, Or),                             // 44
      ordinary(Or, Ord::Cross, Azure),                                 // 45
      ordinary(Vert, Ord::Saltire, Argent),                            // 46
      ordinary(Sable, Ord::Fess, Or, C::Star, Sable),                  // 47
      ordinary(Argent, Ord::Bend, Gules, C::Star6, Gules, P::Beside),  // 48
      ordinary(Gules, Ord::Chief, Argent, C::Lily, Azure),             // 49
      // Divided fields.
      divided(D::PerPale, Azure, Or, C::Lily),           // 50
      divided(D::PerFess, Vert, Argent, C::Star6),       // 51
      divided(D::Quarterly, Or, Gules),                  // 52
      divided(D::PerSaltire, Argent, Gules),             // 53
      divided(D::PerBend, Argent, Vert),                 // 54
      divided(D::PerBendSinister, Or, Sable, C::Heart),  // 55
      divided(D::PerChevron, Or, Gules),                 // 56
      tierced(D::TiercedPale, Purpure, Argent, Vert),    // 57
      tierced(D::TiercedPall, Or, Gules, Azure),         // 58
      divided(D::Paly, Vert, Argent),                    // 59
      divided(D::Barry, Azure, Or),                      // 60
      divided(D::Bendy, Gules, Argent),                  // 61
      divided(D::Chequy, Sable, Argent),                 // 62
      divided(D::Gyronny, Or, Gules),                    // 63
  };
  return table;
}

// Faults are gathered rather than stopping at the first, so one run shows everything to change in
// a blazon. The only early return is for a shield without a charge.
std::vector<std::string> blazonFaults(const Blazon& b) {
  std::vector<std::string> faults;
  const bool divided = b.division != D::None;
  // Covers field against field2 for every division, the tierced ones included; the two tests below
  // add the pair with field3. In row 57 Purpure meets Argent here and Argent meets Vert there,
  // while Purpure and Vert never touch.
  if (divided && !contrasts(b.field, b.field2)) faults.push_back("field parts of one kind");
  // Parts that meet along a line must differ in kind: in pale the middle meets both others,
  // in pall the upper part does.
  if (b.division == D::TiercedPale && !contrasts(b.field2, b.field3))
    faults.push_back("third part of the same kind as the middle");
  if (b.division == D::TiercedPall && !contrasts(b.field, b.field3))
    faults.push_back("third part of the same kind as the upper");
  // The contrast is tested only on an undivided field, because over a divided one the ordinary
  // would lie on more than one tincture and b.field alone would not describe its ground.
  if (b.ordinary != Ord::None) {
    if (divided)
      faults.push_back("ordinary on a divided field");
    else if (!contrasts(b.ordinaryTincture, b.field))
      faults.push_back("ordinary of the field's kind");
  }
  // Must come before the charge tests, which would read fillers on a bare shield. Row 26, a bare
  // Or cross on Gules, has Or in its charge slot and would be reported as Or on Or.
  if (b.charge == C::None) return faults;
  if (!chargeFits(b)) faults.push_back("charge placement does not suit the field");
  // No contrast test is needed in this branch: each part of the charge has the tincture of the
  // opposite field part, and that pair was compared above.
  if (b.placement == P::Counterchanged) {
    if (b.division == D::None || b.division == D::TiercedPale || b.division == D::TiercedPall)
      faults.push_back("counterchanging needs a field of two");
  } else if (divided) {
    faults.push_back("plain charge over a divided field");
  } else {
    // The ground is whatever lies directly under the charge. In row 37 the Or stars are held
    // against the Sable bend, in row 36 the Azure lilies beside the pale against the Argent field.
    const Tincture ground = b.placement == P::OnOrdinary ? b.ordinaryTincture : b.field;
    if (!contrasts(b.chargeTincture, ground))
      faults.push_back(std::string(nameOf(b.chargeTincture)) + " charge on " + nameOf(ground));
  }
  return faults;
}

// An empty result means the table passes. Each row is compared only with the rows before it, so a
// pair is reported once, under the later number, and no row meets itself.
std::vector<std::string> armoryFaults(const std::array<Blazon, kArmsCount>& table) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (const std::string& f : blazonFaults(table[i])) faults.push_back("vm" + std::to_string(i) + ": " + f);
    for (std::size_t j = 0; j < i; ++j)
      if (layoutAndColours(table[i]) == layoutAndColours(table[j]))
        faults.push_back("vm" + std::to_string(i) + " has the layout and colours of vm" + std::to_string(j));
  }
  return faults;
}

}  // namespace picgen
