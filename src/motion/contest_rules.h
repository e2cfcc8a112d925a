// The rules a contest scores its runs by: the time it gives, how many runs may start, what a run's
// score adds to the run time, and what a touch costs. Three presets and rules files in TOML:
//
//   name = "my club"
//   time_limit_s = 600       # the contest ends here; a run not finished by then does not count
//   runs = 5                 # runs that may start
//   clock_weight = 0.0333    # score = run time + weight x clock at the run's start
//   touch_penalty_s = 2      #         + penalty x touches made before the run started
//   crash_is_touch = true    # a crash counts as a touch (the operator lifts the mouse)
//
// Every key is optional (absent ones keep the alljapan values; the name defaults to the file's).
// Unknown keys are refused so a misspelt key never goes unnoticed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maze/error.h"

namespace kelvaro::motion {

struct ContestRules {
  std::string name = "alljapan";
  double timeLimit = 600;  // s
  int runs = 5;
  double clockWeight = 0;
  double touchPenalty = 0;  // s per touch
  bool crashIsTouch = true;
  bool operator==(const ContestRules&) const = default;
};

ContestRules AllJapanRules();
ContestRules ApecRules();
ContestRules UkRules();
// The preset of that name (alljapan, apec, uk); nullopt for any other.
std::optional<ContestRules> PresetRules(std::string_view name);
// The preset names, for help texts.
std::vector<std::string> PresetRuleNames();

class RulesFile {
 public:
  struct Result {
    std::optional<ContestRules> rules;
    std::string error;  // "FILE:LINE: key 'runs' ...", as the command line words it
    // The same as a value: a kRules... or kProfile... code, or the reading error (kIsFolder...).
    Error detail;
  };
  static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;
  // Reads and checks a file (a regular one only).
  static Result Read(const std::string& path);
  // Parses text that came from `name` (for messages and the default name).
  static Result Parse(const std::string& text, const std::string& name);
};

// A preset by name, else a rules file by path.
RulesFile::Result ChooseRules(const std::string& nameOrPath);

}  // namespace kelvaro::motion
