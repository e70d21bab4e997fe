// The names file's rules: bytes in, 64 names out, each one the file's or the fallback.
#include "shell/arms_names.h"

#include <optional>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char byteAt(std::string_view s, std::size_t at) { return static_cast<unsigned char>(s[at]); }

// How many bytes the UTF-8 character led by this byte has; 0 for a byte that leads none.
std::size_t claimedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the character at `at` is whole and well formed: no overlong form, no surrogate, nothing past
// U+10FFFF.
bool wellFormed(std::string_view s, std::size_t at, std::size_t length) {
  if (at + length > s.size()) return false;
  const unsigned char lead = byteAt(s, at);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byteAt(s, at + i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
  }
  return true;
}

// The line as a name, cut to its whole characters within the longest name; nothing if it is empty or not
// UTF-8.
std::optional<std::string> nameFromLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::size_t kept = 0;
  while (kept < line.size()) {
    const std::size_t length = claimedLength(byteAt(line, kept));
    if (length == 0) return std::nullopt;
    // A long line ends before the first character that would pass the limit; a short one must be whole.
    if (kept + length > kArmsNameMostBytes && line.size() > kArmsNameMostBytes) break;
    if (!wellFormed(line, kept, length)) return std::nullopt;
    kept += length;
  }
  if (kept == 0) return std::nullopt;
  return std::string(line.substr(0, kept));
}

// "12. címer": the name of face 12 when the file gives none.
std::string fallbackArmsName(std::size_t face) { return std::to_string(face) + ". címer"; }

}  // namespace

std::array<std::string, 64> parseArmsNames(std::string_view bytes) {
  bytes = bytes.substr(0, kArmsNamesFileMostBytes);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::array<std::string, 64> names;
  for (std::size_t face = 0; face < names.size(); ++face) {
    std::optional<std::string> name;
    if (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      name = nameFromLine(bytes.substr(0, end));
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    names[face] = name ? *name : fallbackArmsName(face);
  }
  return names;
}
