// Every face read is compared with every face read before: alike exactly where the deal pairs the cards.
#include "looks/deal_check.h"

#include <sstream>

namespace window_test {

std::optional<std::string> DealCheck::misread(int p, const Signature& face) {
  for (const auto& [q, earlier] : read_) {
    if (q == p) continue;
    const bool partners = pairs_[cardSlot(q)] == pairs_[cardSlot(p)];
    const double d = distance(face, earlier);
    if (partners == (d < kSamePicture)) continue;
    std::ostringstream why;
    why << "card " << p << " (pair " << pairs_[cardSlot(p)] << ") was read "
        << (partners ? "unlike its partner" : "like") << " card " << q << " (pair " << pairs_[cardSlot(q)]
        << "): distance " << d << ", alike below " << kSamePicture;
    return why.str();
  }
  read_.emplace_back(p, face);
  return std::nullopt;
}

}  // namespace window_test
