// A program's command line given as one string (batch's --program NAME=COMMAND) split into its
// words the way a POSIX shell splits them, without any expansion: no variables, globs or tildes.
//
//   mouse --speed 'two words' "say \"hi\"" back\ slash   ->   mouse | --speed | two words |
//                                                             say "hi" | back slash
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maze/error.h"

namespace kelvaro::mouse {

// The words, or why the text cannot be split: kProgramUnclosedSingleQuote,
// kProgramUnclosedDoubleQuote, kProgramTrailingBackslash or kProgramNotGiven.
Result<std::vector<std::string>> ReadProgramWords(std::string_view text);

// The words, or the reason the text cannot be split (an unclosed quote, a trailing backslash, no
// words at all).
std::variant<std::vector<std::string>, std::string> SplitProgramWords(std::string_view text);

}  // namespace kelvaro::mouse
