/*
 * Decodes and checks one UTF-8 sequence at a time; the whole-string check and the prefix cut both
 * advance by the length that decoder returns.
 */
#include "files/utf8.h"

#include <cstdint>

namespace kelvaro {

size_t Utf8Length(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t n = 0;
  uint32_t lowest = 0;
  uint32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, lowest = 0x80, cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, lowest = 0x800, cp = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, lowest = 0x10000, cp = b & 0x07u;
  } else {
    return 0;
  }
  // Compared before the loop, so a sequence cut off by the end of the text is never read past it.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to
  // 0xD800, a surrogate.
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string_view Utf8Prefix(std::string_view s, size_t characters) {
  size_t i = 0;
  for (size_t c = 0; c < characters && i < s.size(); ++c) i += Utf8Length(s, i);
  return s.substr(0, i);
}

}  // namespace kelvaro
