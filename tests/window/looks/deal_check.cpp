// Every face read is compared with every face read before: alike exactly where the deal pairs the cards.
#include "looks/deal_check.h"

#include <algorithm>
#include <sstream>

namespace window_test {

// Measures a new face against those kept in read_ and stops at the first contradiction, so a face
// that fails is not kept. Both extremes are updated before the verdict, so margins() also counts
// the distance that failed.
std::optional<std::string> DealCheck::misread(int p, const Signature& face) {
  for (const auto& [q, earlier] : read_) {
    // A second read of the same card would otherwise pass for its partner.
    if (q == p) continue;
    const bool partners = pairs_[cardSlot(q)] == pairs_[cardSlot(p)];
    const double d = distance(face, earlier);
    if (partners) farthestPartners_ = std::max(farthestPartners_, d);
    if (!partners) nearestStrangers_ = std::min(nearestStrangers_, d);
    // At a distance of exactly 30 strangers pass and partners fail.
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

std::string DealCheck::margins() const {
  std::ostringstream text;
  text << read_.size() << " faces read: two of one pair at most " << farthestPartners_
       << " apart, two of different pairs at least " << nearestStrangers_ << " (alike below " << kSamePicture
       << ")";
  return text.str();
}

}  // namespace window_test
