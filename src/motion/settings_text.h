// What the profile and rules readers share: a small TOML file's text, or why it cannot be read in
// the command line's words and as an error value, and the error value of a broken key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "maze/error.h"

namespace kelvaro::motion {

struct SettingsText {
  std::optional<std::string> text;
  std::string error;  // "FILE: cannot be read (why)"
  Error detail;
};

// Reads a regular file of at most `limit` bytes; a folder, a pipe or /dev/zero is refused.
SettingsText ReadSettingsText(const std::string& path, std::size_t limit);

Error SettingsProblem(ErrorCode code, const std::string& file, int line, const std::string& key,
                      std::string_view value);

}  // namespace kelvaro::motion
