// One UTF-16 code unit or Latin-1 character appended to a UTF-8 string: the text Windows files hold.
#pragma once

#include <string>

namespace window_test {

// Characters outside the Basic Multilingual Plane (surrogate pairs) do not occur in what the tests read.
inline void appendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace window_test
