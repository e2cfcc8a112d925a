// The option checks and the options explore, batch, render and convert share.
#include "cli/cli_options.h"

#include "maze/grid.h"
#include "maze/maze_settings.h"
#include "run/run_settings.h"

namespace kelvaro::cli {

// Builds value parsers and registers the options that several subcommands have in common. Each
// parser factory returns a function that gives the value or throws UsageError, and the Add
// functions tie such parsers to variables of the caller. These are filled during parsing, after
// the Add functions have returned, so they must still exist then. RefuseExtras is for afterwards,
// when leftover arguments are known.
Parser<int> IntIn(int lo, int hi) {
  return [lo, hi](const std::string& text) {
    const auto outside = [&](const std::string& value) {
      return UsageError(value + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    };
    // Digits beyond 32 bits get the same range message as other values, so for 0..3 "99999999999"
    // is reported as outside 0..3 and not as too large a number.
    if (IsWholeNumber(text) && !StrToInt(text)) throw outside(text);
    const int value = ParseInt(text);
    if (value < lo || value > hi) throw outside(std::to_string(value));
    return value;
  };
}

Parser<std::pair<int, int>> PairOf(char separator) {
  return [separator](const std::string& text) { return ParsePair(text, separator); };
}

Parser<std::string> FileName() {
  return [](const std::string& text) {
    if (text.empty()) throw UsageError("the file name is empty");
    return text;
  };
}

void AddMazeChoiceOptions(CLI::App& app, MazeChoice& choice, const std::string& sizeText,
                          const std::string& goalText) {
  AddOption(
      app, "--size", choice.size, [](const std::string& t) { return ParsePair(t, 'x'); }, "WxH",
      sizeText);
  AddGoalOption(app, choice.goals, goalText);
}

// Each --goal takes exactly one text, so a maze path after it stays a positional argument. The
// check parses every text first to report errors, and the callback parses it again to get the
// cells.
void AddGoalOption(CLI::App& app, std::vector<std::pair<int, int>>& goals,
                   const std::string& description) {
  const Parser<std::vector<std::pair<int, int>>> parse = ParseGoalCells;
  app.add_option_function<std::vector<std::string>>(
         "--goal",
         [&goals](const std::vector<std::string>& texts) {
           for (const std::string& text : texts) {
             const std::vector<std::pair<int, int>> cells = ParseGoalCells(text);
             // Appending lets several --goal options add up in the order given; repeated cells are
             // kept here.
             goals.insert(goals.end(), cells.begin(), cells.end());
           }
         },
         description)
      ->check(Checked(parse))
      ->option_text("X,Y[,WxH]")
      ->allow_extra_args(false);
}

void AddExploreOptions(CLI::App& app, ExploreOptions& options, const std::string& sizeText,
                       const std::string& goalText) {
  AddOption(app, "--algorithm", options.algorithm, IntIn(kMinAlgorithm, kMaxAlgorithm), "A",
            "search algorithm 0..3 (default 2)");
  AddOption(app, "--turn-cost", options.turnCost, IntIn(kMinTurnCost, kMaxTurnCost), "K",
            "turn-cost mode -1..5 (default 1)");
  AddMazeChoiceOptions(app, options.choice, sizeText, goalText);
}

void AddProfileOption(CLI::App& app, std::string& path) {
  AddOption(app, "--profile", path, FileName(), "FILE",
            "motion profile (TOML) for the search time and fast runs (default: the\n"
            "half-size preset for a maze wider or taller than 16 cells, else classic)");
}

void AddRulesOption(CLI::App& app, std::string& rules) {
  AddOption(app, "--rules", rules, FileName(), "NAME|FILE",
            "contest rules for the sheet: alljapan, apec, uk or a rules file (TOML)\n"
            "(default alljapan)");
}

void RefuseExtras(const CLI::App& app, const std::string& tooMany) {
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return;
  const std::string& first = extras.front();
  // A lone "-" is no option, so it falls through to the message about too many arguments. Only the
  // first leftover is named.
  if (first.size() > 1 && first[0] == '-') throw UsageError("unknown option " + first);
  throw UsageError(tooMany + ", got '" + first + "' too");
}

}  // namespace kelvaro::cli
