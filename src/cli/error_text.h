// The command line's English wording of the core's errors: one line naming the file, the line or
// field, and what is wrong.
#pragma once

#include <string>

#include "maze/error.h"

namespace kelvaro::cli {

std::string ErrorText(const Error& error);

}  // namespace kelvaro::cli
