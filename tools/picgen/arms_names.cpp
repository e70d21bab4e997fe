// The Hungarian words for tinctures, divisions, ordinaries and charges, and how a name is put together.
#include "arms_names.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "arms.h"

namespace picgen {

namespace {

using D = Division;
using Ord = Ordinary;
using C = Charge;
using P = Placement;

// A noun as it stands alone, and with "-val/-vel" (with).
struct Word {
  // Both pointers refer to string literals, which live as long as the program, so a Word can be
  // copied and returned freely.
  const char* alone;
  const char* with;
};

// Both forms are spelled out because the ending can't be glued on by one rule: its v turns into
// the word's last consonant and its vowel follows the word's own, as in "arannyal" but "zölddel".
Word tinctureWord(Tincture t) {
  switch (t) {
    case Tincture::Or:
      return {"arany", "arannyal"};
    case Tincture::Argent:
      return {"ezüst", "ezüsttel"};
    case Tincture::Gules:
      return {"vörös", "vörössel"};
    case Tincture::Azure:
      return {"kék", "kékkel"};
    case Tincture::Vert:
      return {"zöld", "zölddel"};
    case Tincture::Sable:
      return {"fekete", "feketével"};
    case Tincture::Purpure:
      return {"bíbor", "bíborral"};
  }
  throw std::logic_error("a tincture without a name");
}

Word ordinaryWord(Ord o) {
  switch (o) {
    case Ord::Cross:
      return {"kereszt", "kereszttel"};
    case Ord::Saltire:
      return {"andráskereszt", "andráskereszttel"};
    case Ord::Chief:
      return {"pajzsfő", "pajzsfővel"};
    case Ord::Fess:
      return {"pólya", "pólyával"};
    case Ord::Pale:
      return {"cölöp", "cölöppel"};
    case Ord::Bend:
      return {"harántpólya", "harántpólyával"};
    case Ord::BendSinister:
      return {"balharántpólya", "balharántpólyával"};
    case Ord::Chevron:
      return {"szarufa", "szarufával"};
    case Ord::Bordure:
      return {"szegély", "szegéllyel"};
    // Listed so that the switch names the empty value too; it leaves the switch and throws, so
    // callers must know there is an ordinary before they ask.
    case Ord::None:
      break;
  }
  throw std::logic_error("no ordinary to name");
}

const char* chargeWord(C c) {
  switch (c) {
    case C::Star:
      return "ötágú csillag";
    case C::Star6:
      return "hatágú csillag";
    case C::Crescent:
      return "félhold";
    case C::Roundel:
      return "golyó";
    case C::Annulet:
      return "gyűrű";
    case C::Lozenge:
      return "rombusz";
    case C::Crown:
      return "korona";
    case C::Tower:
      return "torony";
    case C::DoubleCross:
      return "kettős kereszt";
    case C::Lily:
      return "liliom";
    case C::Tulip:
      return "tulipán";
    case C::Heart:
      return "szív";
    case C::CrossPattee:
      return "talpas kereszt";
    case C::Sun:
      return "nap";
    case C::Rose:
      return "rózsa";
    case C::None:
      break;
  }
  throw std::logic_error("no charge to name");
}

// How the field is divided, said after the tinctures in "-val/-vel": "kékkel és arannyal hasított".
const char* divisionWord(D d) {
  switch (d) {
    case D::PerPale:
      return "hasított";
    case D::PerFess:
      return "vágott";
    case D::PerBend:
      return "harántosztott";
    case D::PerBendSinister:
      return "balharántosztott";
    case D::Quarterly:
      return "négyelt";
    case D::PerSaltire:
      return "átlósan négyelt";
    case D::PerChevron:
      return "szarufa alakban osztott";
    // These words count the cuts, not the parts: two cuts make three parts here, and likewise six
    // pales take five cuts and eight bars seven.
    case D::TiercedPale:
      return "kétszer hasított";
    case D::TiercedPall:
      return "Y alakban osztott";
    case D::Paly:  // six pales
      return "ötször hasított";
    case D::Barry:  // eight bars
      return "hétszer vágott";
    case D::Bendy:
      return "többször harántosztott";
    case D::Chequy:
      return "sakktáblásan osztott";
    case D::Gyronny:
      return "nyolc cikkelyre osztott";
    case D::Lozengy:
      return "rombuszokra osztott";
    case D::None:
      break;
  }
  throw std::logic_error("no division to name");
}

// The number before the charges' name: one charge goes without, two either side of a band are "egy-egy".
std::string counted(std::size_t count) {
  // The words carry their own trailing space, so an empty one leaves no gap. Hungarian keeps the
  // noun singular after a number, so chargeWord fits every count. Any other count, zero included,
  // throws.
  switch (count) {
    case 1:
      return "";
    case 3:
      return "három ";
    case 12:
      return "tizenkét ";
    default:
      throw std::logic_error("no word for " + std::to_string(count) + " charges");
  }
}

// Gules, Argent and Vert in TiercedPale give "vörössel, ezüsttel és zölddel kétszer hasított
// pajzs"; a two-tincture division skips the comma part and ends with field2. The ordinary,
// placement, charge tincture and charge count aren't read, so divided arms that differ only in
// those get the same name, which writeArmsNames rejects.
std::string dividedName(const Blazon& b) {
  std::string name = std::string(tinctureWord(b.field).with);
  const bool tierced = b.division == D::TiercedPale || b.division == D::TiercedPall;
  if (tierced) name += std::string(", ") + tinctureWord(b.field2).with;
  name +=
      std::string(" és ") + tinctureWord(tierced ? b.field3 : b.field2).with + " " + divisionWord(b.division);
  if (b.charge == C::None) return name + " pajzs";
  return name + " pajzsban váltott színű " + chargeWord(b.charge);
}

}  // namespace

std::string armsName(const Blazon& b) {
  if (b.division != D::None) return dividedName(b);
  const std::string field = std::string(tinctureWord(b.field).alone) + " mezőben ";
  // Throws through ordinaryWord when there is no ordinary, so an undivided field with neither
  // charge nor ordinary has no name.
  const auto ordinary = [&b](bool with) {
    const Word word = ordinaryWord(b.ordinary);
    return std::string(tinctureWord(b.ordinaryTincture).alone) + " " + (with ? word.with : word.alone);
  };
  if (b.charge == C::None) return field + ordinary(false);
  const std::string charge = std::string(tinctureWord(b.chargeTincture).alone) + " " + chargeWord(b.charge);
  // Must come before counted, which has no word for two.
  if (b.placement == P::Beside) return field + ordinary(false) + ", két oldalán egy-egy " + charge;
  const std::string charges = counted(chargeCount(b)) + charge;
  if (b.ordinary == Ord::None) return field + charges;
  if (b.placement == P::OnOrdinary) {
    // A cross or saltire carries its charges at its middle, a chief inside it, and other
    // ordinaries on them.
    const char* where = b.ordinary == Ord::Cross || b.ordinary == Ord::Saltire ? "közepén"
                        : b.ordinary == Ord::Chief                             ? "benne"
                                                                               : "rajta";
    return field + ordinary(false) + ", " + where + " " + charges;
  }
  // Three charges around a chevron put it last, in its plain form: "vörös mezőben három arany
  // csillag között ezüst szarufa" has this shape, with the star's own word in place of "csillag".
  if (b.placement == P::Three && b.ordinary == Ord::Chevron)
    return field + charges + " között " + ordinary(false);
  // Otherwise the charges stand on the field, and the ordinary comes after them: "…, arany szegéllyel".
  return field + charges + ", " + ordinary(true);
}

// The whole text is built before the disk is touched, so a repeated name or a blazon that can't be
// named throws and leaves an earlier names file as it was.
void writeArmsNames(const std::string& folder) {
  std::string text;
  std::set<std::string> said;
  for (std::size_t i = 0; i < kArmsCount; ++i) {
    const std::string name = armsName(armory()[i]);
    if (!said.insert(name).second)
      throw std::runtime_error("vm" + std::to_string(i) + " is named as another: " + name);
    text += name + "\n";
  }
  const std::filesystem::path path = std::filesystem::path(folder) / "cimerek" / "nevek.txt";
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps each line feed as one byte on Windows too, and opening replaces any earlier
  // content.
  std::ofstream file(path, std::ios::binary);
  file << text;
  // A failed open also ends up here, since writing to a stream in a failed state does nothing and
  // keeps the failure.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace picgen
