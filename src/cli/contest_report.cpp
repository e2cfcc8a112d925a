// The contest sheet for the command line.
#include "cli/contest_report.h"

#include <cmath>

#include "cli/cli_options.h"
#include "cli/terminal_text.h"

namespace kelvaro::cli {

namespace {

// Seconds to the microsecond.
Json Seconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
Json Seconds(const std::optional<double>& seconds) {
  return seconds ? Seconds(*seconds) : Json(nullptr);
}

}  // namespace

RulesChoice::RulesChoice(const std::string& nameOrPath) {
  motion::RulesFile::Result r = motion::ChooseRules(nameOrPath);
  if (!r.rules) throw UsageError("--rules: " + r.error);
  rules = *r.rules;
  given = true;
  if (!motion::PresetRules(nameOrPath)) file = nameOrPath;
}

Json ContestJson(const motion::ContestSheet& sheet) {
  Json runs = Json::array();
  for (const motion::SheetRun& run : sheet.runs) {
    runs.push_back({{"number", run.number},
                    {"kind", motion::RunKindName(run.kind)},
                    {"clock_at_start_s", Seconds(run.clockAtStart)},
                    {"time_s", Seconds(run.time)},
                    {"reached_goal", run.reachedGoal},
                    {"touches", run.touches},
                    {"score_s", Seconds(run.score)}});
  }
  return {{"rules", sheet.rules.name},
          {"runs", runs},
          {"best_score_s", Seconds(sheet.bestScore)},
          {"clock_s", Seconds(sheet.clock)}};
}

std::string ContestText(const motion::ContestSheet& sheet) {
  motion::ContestSheet shown = sheet;
  shown.rules.name = TerminalText(sheet.rules.name);
  return motion::SheetText(shown);
}

}  // namespace kelvaro::cli
