// Escaping text for the terminal.
#include "cli/terminal_text.h"

#include <cstdint>

#include "files/utf8.h"

namespace kelvaro::cli {

namespace {

// Walks the text once and sorts each position by its first byte, copying printable ASCII and whole
// UTF-8 sequences and writing the rest as escapes.
constexpr char kHex[] = "0123456789abcdef";

std::string Hex(uint8_t byte) { return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]}; }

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
    } else if (const size_t n = Utf8Length(text, i); n == 0) {
      // Only this one byte is consumed, so a valid sequence right after a stray byte is still
      // recognised.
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
