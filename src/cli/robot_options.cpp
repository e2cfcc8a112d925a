/*
 * Reads a time limit strictly, throwing UsageError on bad text, and tells preset robot names from
 * file names.
 */
#include "cli/robot_options.h"

#include <charconv>

#include "cli/cli_common.h"
#include "robot/robot_file.h"

namespace kelvaro::cli {

double ParseTimeLimit(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Negating >= also refuses NaN, which fails every comparison. Text such as 10s is refused
  // because parsing stops before its end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !(value >= robot::kLeastTimeLimitSeconds) || value > robot::kLongestTimeLimitSeconds)
    throw UsageError("'" + text + "' is not a number of seconds from 0.001 to 86400");
  return value;
}

bool IsRobotPreset(const std::string& name) {
  for (std::string_view preset : robot::kPresetNames)
    if (name == preset) return true;
  return false;
}

}  // namespace kelvaro::cli
