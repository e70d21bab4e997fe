// Wine's registry file: "[key] time" lines open a key, "name"=value lines follow; strings escape backslashes,
// quotes and control characters, and write other characters past ASCII as \x and up to four hex digits.
#include "harness/wine_registry.h"

#include <cctype>
#include <fstream>
#include <optional>

#include "harness/utf8_append.h"

namespace window_test {
namespace {

// The text from `at` up to the unescaped `end`, unescaped; `at` is left after `end`. Nothing when `end` is
// missing.
std::optional<std::string> unescape(const std::string& line, std::size_t& at, char end) {
  std::string out;
  while (at < line.size() && line[at] != end) {
    if (line[at] != '\\' || at + 1 == line.size()) {
      out += line[at++];
      continue;
    }
    const char kind = line[at + 1];
    at += 2;
    if (kind == 'x') {
      std::size_t digits = 0;
      while (digits < 4 && at + digits < line.size() &&
             std::isxdigit(static_cast<unsigned char>(line[at + digits]))) {
        ++digits;
      }
      if (digits == 0) continue;
      appendUtf8(out, static_cast<unsigned>(std::stoul(line.substr(at, digits), nullptr, 16)));
      at += digits;
    } else {
      out += kind == 'n' ? '\n' : kind == 'r' ? '\r' : kind == 't' ? '\t' : kind == '0' ? '\0' : kind;
    }
  }
  if (at == line.size()) return std::nullopt;
  ++at;
  return out;
}

}  // namespace

RegistryKeys readWineRegistry(const std::filesystem::path& file) {
  RegistryKeys keys;
  std::ifstream in(file);
  std::string line;
  std::map<std::string, std::string>* key = nullptr;
  while (std::getline(in, line)) {
    std::size_t at = 1;
    if (line.starts_with("[")) {
      const std::optional<std::string> name = unescape(line, at, ']');
      key = name ? &keys[*name] : nullptr;
    } else if (key != nullptr && (line.starts_with("\"") || line.starts_with("@="))) {
      std::optional<std::string> name = "";
      if (line[0] == '"') name = unescape(line, at, '"');
      if (!name || at >= line.size() || line[at] != '=') continue;
      ++at;
      std::string value = line.substr(at);
      if (line.compare(at, 1, "\"") == 0) {
        ++at;
        value = unescape(line, at, '"').value_or(value);
      }
      (*key)[*name] = value;
    }
  }
  return keys;
}

}  // namespace window_test
