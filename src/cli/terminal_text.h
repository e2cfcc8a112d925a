// Text from outside (file names, program output, a profile's name) as the command line shows it on
// a terminal: control bytes and bytes that are not UTF-8 written as escapes, so a file or a program
// can never move the cursor, recolour the screen or retitle the window. JSON and CSV have their
// own quoting and do not use it.
#pragma once

#include <string>
#include <string_view>

namespace kelvaro::cli {

// \t \n \r, \xNN for the other C0 bytes, DEL and every byte that is not part of UTF-8, \u0080 to
// \u009f for the C1 controls; everything else as it is.
std::string TerminalText(std::string_view text);

}  // namespace kelvaro::cli
