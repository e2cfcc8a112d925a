// The one UTF-8 check: what a mouse program's words, a record's texts and the terminal escaping
// count as UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvaro {

// Length of the UTF-8 sequence at s[i] (1 for ASCII), or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i);

bool IsUtf8(std::string_view s);

// The first `characters` code points of valid UTF-8.
std::string_view Utf8Prefix(std::string_view s, size_t characters);

}  // namespace kelvaro
