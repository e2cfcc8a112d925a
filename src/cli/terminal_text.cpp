// Escaping text for the terminal.
#include "cli/terminal_text.h"

#include <cstdint>

namespace kelvaro::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(uint8_t byte) { return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]}; }

// Length of the UTF-8 sequence at `i`, 0 when it is not one (overlong, surrogate, cut short).
size_t SequenceLength(std::string_view s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b = at(i);
  size_t n = 0;
  uint32_t lowest = 0;
  uint32_t code = 0;
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2, lowest = 0x80, code = b & 0x1fu;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3, lowest = 0x800, code = b & 0x0fu;
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4, lowest = 0x10000, code = b & 0x07u;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (at(i + k) & 0x3fu);
  }
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      out += text[i++];
    } else if (b == '\t' || b == '\n' || b == '\r') {
      out += b == '\t' ? "\\t" : b == '\n' ? "\\n" : "\\r";
      ++i;
    } else if (b < 0x80) {
      out += Hex(b);
      ++i;
    } else if (const size_t n = SequenceLength(text, i); n == 0) {
      out += Hex(b);
      ++i;
    } else if (b == 0xc2 && static_cast<uint8_t>(text[i + 1]) < 0xa0) {
      // A C1 control: terminals act on these as on ESC sequences.
      out += "\\u00" + Hex(static_cast<uint8_t>(text[i + 1])).substr(2);
      i += n;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

}  // namespace kelvaro::cli
