// Reading a profile or rules file's text.
#include "motion/settings_text.h"

#include <cstring>

#include "files/small_file.h"

namespace kelvaro::motion {

// Fetches a settings file's text and shapes failures both as a sentence and as an Error for the
// profile and rules readers. An empty file is a success with empty text, so callers must test the
// optional, not the string.
SettingsText ReadSettingsText(const std::string& path, std::size_t limit) {
  SmallFileOptions options;
  options.limit = limit;
  const kelvaro::Result<SmallFile> read = ReadSmallFile(path, options);
  if (!read) {
    const Error& e = read.error();
    std::string why;
    if (e.code == ErrorCode::kIsFolder) why = " (it is a folder)";
    if (e.code == ErrorCode::kNotRegularFile) why = " (it is not a regular file)";
    if (e.code == ErrorCode::kFileTooLarge)
      why = " (it is larger than " + std::to_string(e.expected) + " bytes)";
    // The system's own words replace any reason chosen above.
    if (e.systemError != 0) why = std::string(" (") + std::strerror(e.systemError) + ")";
    return {std::nullopt, path + ": cannot be read" + why, e};
  }
  return {std::string(read->bytes.begin(), read->bytes.end()), {}, {}};
}

Error SettingsProblem(ErrorCode code, const std::string& file, int line, const std::string& key,
                      std::string_view value) {
  Error e;
  e.code = code;
  e.path = file;
  e.line = line;
  e.key = key;
  e.value = std::string(value);
  return e;
}

}  // namespace kelvaro::motion
