// A shell link file's header, its target from the link information and its Unicode strings, as the
// Shell Link Binary File Format lays them out.
#include "harness/windows_shortcut.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "harness/utf8_append.h"

namespace window_test {
namespace {

// Which optional parts follow the 76-byte header.
constexpr std::uint32_t kHasIdList = 0x1;
constexpr std::uint32_t kHasLinkInfo = 0x2;
constexpr std::uint32_t kHasName = 0x4;
constexpr std::uint32_t kHasRelativePath = 0x8;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kHasLocalBasePath = 0x1;  // in the link information's own flags

class Reader {
 public:
  explicit Reader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool has(std::size_t at, std::size_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::uint32_t number(std::size_t at, std::size_t width) const {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes_[at + i];
    return value;
  }
  std::uint8_t byte(std::size_t at) const { return bytes_[at]; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::optional<Shortcut> readShortcut(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const Reader lnk(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  if (!lnk.has(0, 76) || lnk.number(0, 4) != 76) return std::nullopt;
  const std::uint32_t flags = lnk.number(20, 4);
  if (!(flags & kHasLinkInfo) || !(flags & kIsUnicode)) return std::nullopt;
  Shortcut shortcut;
  shortcut.iconIndex = static_cast<std::int32_t>(lnk.number(56, 4));

  std::size_t at = 76;
  if (flags & kHasIdList) {
    if (!lnk.has(at, 2)) return std::nullopt;
    at += 2 + lnk.number(at, 2);
  }
  // The target as an 8-bit string in the system's code page: 1252 under Wine here, whose first 256 code
  // points are Latin-1's, as are the accented letters of the game's folder.
  if (!lnk.has(at, 20)) return std::nullopt;
  const std::size_t infoSize = lnk.number(at, 4);
  if (!(lnk.number(at + 8, 4) & kHasLocalBasePath) || !lnk.has(at, infoSize)) return std::nullopt;
  for (std::size_t c = at + lnk.number(at + 16, 4); c < at + infoSize && lnk.byte(c) != 0; ++c) {
    appendUtf8(shortcut.target, lnk.byte(c));
  }
  at += infoSize;

  // The strings follow in this order, each a count of UTF-16 units and the units.
  for (std::uint32_t part : {kHasName, kHasRelativePath, kHasWorkingDir, kHasArguments, kHasIconLocation}) {
    if (!(flags & part)) continue;
    if (!lnk.has(at, 2)) return std::nullopt;
    const std::size_t units = lnk.number(at, 2);
    at += 2;
    if (!lnk.has(at, 2 * units)) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < units; ++i) appendUtf8(text, lnk.number(at + 2 * i, 2));
    at += 2 * units;
    // Wine counts the terminating zero as well; Windows does not write one.
    while (!text.empty() && text.back() == '\0') text.pop_back();
    if (part == kHasWorkingDir) shortcut.workingDir = text;
    if (part == kHasIconLocation) shortcut.iconFile = text;
  }
  return shortcut;
}

}  // namespace window_test
