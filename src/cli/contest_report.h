// The contest sheet on the command line: --rules, and the sheet as text and as JSON.
#pragma once

#include <string>

#include "cli/json_output.h"
#include "motion/contest_rules.h"
#include "motion/contest_sheet.h"

namespace kelvaro::cli {

// The rules of --rules NAME|FILE; alljapan when the option was not given.
struct RulesChoice {
  RulesChoice() : rules(motion::AllJapanRules()) {}
  // Throws UsageError naming the file, line and key of a bad rules file.
  explicit RulesChoice(const std::string& nameOrPath);
  motion::ContestRules rules;
  bool given = false;  // the user chose them: a crash then lifts the mouse as the rules say
  std::string file;    // the rules file they came from; empty for a preset
};

// {rules, runs:[{number, kind, clock_at_start_s, time_s, reached_goal, touches, score_s}],
//  best_score_s, clock_s}
Json ContestJson(const motion::ContestSheet& sheet);

// The sheet's text table, the rules' name made safe for a terminal.
std::string ContestText(const motion::ContestSheet& sheet);

}  // namespace kelvaro::cli
