#include "cli/robot_options.h"

#include <charconv>

#include "cli/cli_common.h"
#include "motion/track_sheet.h"
#include "robot/robot_file.h"

namespace kelvaro::cli {

namespace {
constexpr double kMaxTimeLimitSeconds = 24 * 60 * 60;
}  // namespace

double ParseTimeLimit(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !(value >= 0.001) || value > kMaxTimeLimitSeconds)
    throw UsageError("'" + text + "' is not a number of seconds from 0.001 to 86400");
  return value;
}

bool IsRobotPreset(const std::string& name) {
  for (std::string_view preset : robot::kPresetNames)
    if (name == preset) return true;
  return false;
}

motion::ContestSheet RobotSheet(const robot::RobotRunFacts& run, const robot::RobotMaze& maze,
                                const motion::ContestRules& rules) {
  std::vector<int32_t> goals(maze.goals.begin(), maze.goals.end());
  motion::TrackSheet sheet(rules, maze.width, maze.height, goals);
  const auto seconds = [](std::int64_t tick) {
    return static_cast<double>(tick) * robot::kTickMicroseconds * 1e-6;
  };
  size_t hit = 0;
  for (const robot::RobotRunFacts::CellEntry& entry : run.cells) {
    // A collision within a tick came before the cell that tick ended in.
    for (; hit < run.collisions.size() && run.collisions[hit].tick <= entry.tick; ++hit)
      sheet.Collided(run.collisions[hit].time_s);
    sheet.Enter(seconds(entry.tick), entry.cell);
  }
  for (; hit < run.collisions.size(); ++hit) sheet.Collided(run.collisions[hit].time_s);
  sheet.End(run.seconds());
  return sheet.Sheet();
}

}  // namespace kelvaro::cli
