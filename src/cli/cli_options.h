// Typed options for the subcommands on CLI11: each value is checked as it is parsed and refused in
// kelvaro-cli's own words (CLI11 puts the option's name in front), then kept in the command's
// options. The explore options that several commands share are added by one function.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/cli_common.h"

namespace kelvaro::cli {

// Turns an option's text into its value, or throws UsageError saying what is wrong with the text.
template <class T>
using Parser = std::function<T(const std::string&)>;

// A CLI11 check that runs `parse` and gives its message when it refuses.
template <class T>
CLI::Validator Checked(Parser<T> parse) {
  return CLI::Validator(
      [parse](std::string& text) {
        try {
          parse(text);
          return std::string();
        } catch (const UsageError& e) {
          return std::string(e.what());
        }
      },
      "");
}

// An option with one value; given twice, the last one counts.
template <class T>
CLI::Option* AddOption(CLI::App& app, const std::string& names, T& target,
                       std::type_identity_t<Parser<T>> parse, const std::string& valueName,
                       const std::string& description) {
  return app
      .add_option_function<std::string>(
          names, [&target, parse](const std::string& text) { target = parse(text); }, description)
      ->check(Checked(parse))
      ->option_text(valueName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// An option that may be given again; each time adds one value.
template <class T>
CLI::Option* AddRepeatedOption(CLI::App& app, const std::string& names, std::vector<T>& target,
                               std::type_identity_t<Parser<T>> parse, const std::string& valueName,
                               const std::string& description) {
  return app
      .add_option_function<std::vector<std::string>>(
          names,
          [&target, parse](const std::vector<std::string>& texts) {
            for (const std::string& text : texts) target.push_back(parse(text));
          },
          description)
      ->check(Checked(parse))
      ->option_text(valueName)
      ->allow_extra_args(false);
}

Parser<int> IntIn(int lo, int hi);
// "WxH" with separator 'x', "X,Y" with ','.
Parser<std::pair<int, int>> PairOf(char separator);
// Any text but the empty one.
Parser<std::string> FileName();

// --goal X,Y or X,Y,WxH, any number of times: every cell, in the order given.
void AddGoalOption(CLI::App& app, std::vector<std::pair<int, int>>& goals,
                   const std::string& description);
// --size and --goal, for commands that choose a maze's size and goals as explore does.
void AddMazeChoiceOptions(CLI::App& app, MazeChoice& choice, const std::string& sizeText,
                          const std::string& goalText);
// --algorithm, --turn-cost, --size and --goal.
void AddExploreOptions(CLI::App& app, ExploreOptions& options, const std::string& sizeText,
                       const std::string& goalText);

// --profile FILE: a motion profile for the contest times (TOML).
void AddProfileOption(CLI::App& app, std::string& path);

// --rules NAME|FILE: the contest rules the sheet scores by (a preset or a TOML file).
void AddRulesOption(CLI::App& app, std::string& rules);

// Refuses what parsing left over: an unknown option, or one operand too many, worded
// "<tooMany>, got 'X' too".
void RefuseExtras(const CLI::App& app, const std::string& tooMany);

}  // namespace kelvaro::cli
